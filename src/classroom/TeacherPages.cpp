/*
 * Serves the web pages where students join a class and teachers manage their own. Signing in sets
 * a session cookie, from which SignedInTeacher finds the teacher again on each later request.
 * Posts made by a signed-in teacher go through FormTeacher, which also wants the hidden form
 * token. Class codes and student ids from the address then pass OwnClass or OwnStudent before any
 * record is shown or changed. Changes end in a redirect to the dashboard, which is built afresh
 * from the store.
 */
#include "classroom/TeacherPages.h"

#include "classroom/AccountNames.h"
#include "classroom/Csv.h"
#include "classroom/Html.h"
#include "classroom/Secrets.h"
#include "classroom/ServiceLog.h"

#include <ctime>

namespace Classroom {

namespace {

// Passed both when login opens the session and when SignedInTeacher looks it up, so the two calls
// have to keep using the same value.
const char* const PAGE_SESSION = "page";
const char* const PAGE_COOKIE = "ftteacher";

// Holds references and owns nothing. Handlers capture it by value, which copies the references, so
// the service and the roster must outlive the server.
struct Context {
    ClassroomService& service;
    Roster& roster;
};

// The body is inserted as finished markup, so callers have to escape every piece of user text
// before it gets here. DENY keeps other sites from framing these pages and luring a teacher into
// clicking their buttons.
void SendPage(httplib::Response& response, int status, std::string_view title, const std::string& body) {
    response.status = status;
    response.set_header("Content-Security-Policy", Html::ContentSecurityPolicy());
    response.set_header("X-Frame-Options", "DENY");
    response.set_content(Html::Page(title, body), "text/html; charset=utf-8");
}

void Redirect(httplib::Response& response, const std::string& to) {
    // A 303 makes the browser fetch the target with GET, so reloading after a post does not send
    // the form a second time.
    response.status = 303;
    response.set_header("Location", to);
}

// A missing field reads as empty text, so callers have a single case to refuse.
std::string Param(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

std::string PageToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Cookie");
    const std::string prefix = std::string(PAGE_COOKIE) + "=";
    for (std::size_t at = header.find(prefix); at != std::string::npos; at = header.find(prefix, at + 1)) {
        // The name must start the header or follow a separator. In "xftteacher=a; ftteacher=b" the
        // first hit follows an x and is skipped, and the second follows a space and yields b.
        if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ';') {
            const std::size_t start = at + prefix.size();
            // Without a closing semicolon find returns npos; the count is then huge and substr
            // cuts it at the end of the header.
            return header.substr(start, header.find(';', start) - start);
        }
    }
    return {};
}

// A form's proof that it came from our own page: derived from the session, never stored.
std::string FormToken(const std::string& sessionToken) {
    // The suffix makes this differ from a digest of the bare session token, and the page carries
    // only the digest, so the token itself does not appear in the markup.
    return Secrets::TokenDigest(sessionToken + "/form");
}

std::string Hidden(const std::string& sessionToken) {
    // The field name has to match the one FormTeacher reads.
    return "<input type=\"hidden\" name=\"form\" value=\"" + FormToken(sessionToken) + "\">";
}

// The session token travels with the user because forms derive their hidden field from it and
// logout needs it to close the session.
struct Teacher {
    UserRecord user;
    std::string token;
};

// Empty when there is no cookie, no session for it, no such user any more, or a user who is not a
// teacher. The user is loaded anew on each request, so a deleted account or changed role counts
// from the next one.
std::optional<Teacher> SignedInTeacher(const Context& context, const httplib::Request& request) {
    const std::string token = PageToken(request);
    if (token.empty()) {
        return std::nullopt;
    }
    ClassroomStore& store = context.service.store();
    const auto uid = store.SessionUser(token, PAGE_SESSION, context.service.config().sessionIdle);
    if (!uid) {
        return std::nullopt;
    }
    auto user = store.UserById(*uid);
    if (!user || user->role != "teacher") {
        return std::nullopt;
    }
    return Teacher{*user, token};
}

// The teacher, when the form carries the token of their session; otherwise the reply is sent.
std::optional<Teacher> FormTeacher(const Context& context, const httplib::Request& request,
                                   httplib::Response& response) {
    // When the result is empty the response is already filled in, so handlers must leave it alone
    // and simply return.
    auto teacher = SignedInTeacher(context, request);
    if (!teacher) {
        Redirect(response, "/teacher");
        return std::nullopt;
    }
    // A browser attaches the cookie by itself, but the hidden field has to come from a page of
    // this session. A page left open from an earlier session carries the old digest and is refused
    // too.
    if (!Secrets::SameText(Param(request, "form"), FormToken(teacher->token))) {
        SendPage(response, 403, "Refused",
                 "<div class=\"card error\">This form is out of date; reload the page.</div>");
        return std::nullopt;
    }
    return teacher;
}

std::optional<ClassRecord> OwnClass(const Context& context, const Teacher& teacher, const std::string& code) {
    // The code is normalised before the lookup. A class of another teacher gives the same empty
    // result as an unknown code, so callers cannot tell the two apart.
    auto found = context.service.store().FindClass(AccountNames::ClassCode(code));
    if (!found || found->teacherId != teacher.user.id) {
        return std::nullopt;
    }
    return found;
}

std::optional<UserRecord> OwnStudent(const Context& context, const Teacher& teacher,
                                     const std::string& idText) {
    // Eighteen digits reach at most 999,999,999,999,999,999, which is below the 64-bit limit of
    // about 9.22 * 10^18, so stoll cannot overflow. Nineteen digits could. Signs and spaces are
    // refused as well.
    if (idText.empty() || idText.size() > 18 || idText.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    ClassroomStore& store = context.service.store();
    auto student = store.UserById(std::stoll(idText));
    if (!student || student->role != "student" || !student->classId) {
        return std::nullopt;
    }
    // A student record names a class but no teacher, so ownership is settled by looking for that
    // class among the teacher's own. Finished classes count, which keeps their students open to
    // export and deletion.
    for (const auto& owned : store.ClassesOf(teacher.user.id)) {
        if (owned.id == *student->classId) {
            return student;
        }
    }
    return std::nullopt;
}

// An empty error leaves out the message line. The form has no hidden token, since there is no
// session yet to derive one from.
std::string SignInForm(const std::string& error) {
    std::string body = "<div class=\"card\"><h2>Teacher sign-in</h2>";
    if (!error.empty()) {
        body += "<p class=\"error\">" + Html::Escape(error) + "</p>";
    }
    body += R"(<form method="post" action="/teacher/login">
<label for="username">User name</label><input type="text" id="username" name="username" autocomplete="username" required>
<label for="password">Password</label><input type="password" id="password" name="password" autocomplete="current-password" required>
<p><button type="submit">Sign in</button></p></form></div>)";
    return body;
}

// Returns finished markup with names and values already escaped, so the caller must not escape it
// again. A dash stands for no counters.
std::string Counters(const StudentProgress& line) {
    std::string text;
    for (const auto& [name, value] : line.counters) {
        text += Html::Escape(name) + ": " + Html::Escape(value) + "<br>";
    }
    return text.empty() ? "–" : "<span class=\"counters\">" + text + "</span>";
}

std::string Dashboard(const Context& context, const Teacher& teacher) {
    ClassroomStore& store = context.service.store();
    std::string body = "<div class=\"card\"><h2>Welcome, " + Html::Escape(teacher.user.displayName) +
                       "</h2><form method=\"post\" action=\"/teacher/logout\">" + Hidden(teacher.token) +
                       "<button class=\"quiet\" type=\"submit\">Sign out</button></form></div>";
    // Finished classes stay on the page until they are purged, so their data can still be
    // exported.
    for (const auto& record : store.ClassesOf(teacher.user.id)) {
        body += "<div class=\"card\"><h2>" + Html::Escape(record.name) + " <span class=\"code\">" +
                Html::Escape(record.code) + "</span></h2>";
        if (record.finishedAt) {
            body += "<p class=\"note\">Finished on " + TeacherPages::When(*record.finishedAt) +
                    "; it is deleted with its students' data when the retention period ends.</p>";
        } else {
            body += "<p class=\"note\">Students join at <b>/join</b> with this code and a nickname.</p>";
        }
        body +=
            "<table><tr><th>Student</th><th>User name</th><th>Turns played</th><th>Score</th><th>Agenda</th>"
            "<th>Certificate counters</th><th>Last played</th><th></th></tr>";
        // Progress runs queries for each student, so the cost of this page grows with all students
        // in all classes of the teacher.
        for (const auto& line : store.Progress(record.id)) {
            const std::string id = std::to_string(line.student.id);
            body +=
                "<tr><td>" + Html::Escape(line.student.displayName) + "</td><td>" +
                Html::Escape(line.student.username) + "</td><td>" +
                (line.turn ? std::to_string(*line.turn) : "–") + "</td><td>" +
                Html::Escape(line.score.value_or("–")) + "</td><td>" +
                Html::Escape(line.agenda.value_or("–")) + "</td><td>" + Counters(line) + "</td><td>" +
                (line.lastPlayed ? TeacherPages::When(*line.lastPlayed) : "never") +
                "</td><td><div class=\"actions tight\"><a class=\"button quiet\" href=\"/teacher/students/" +
                id + ".json\">Export data</a> <a class=\"button\" href=\"/teacher/students/" + id +
                "/delete\">Delete</a></div></td></tr>";
        }
        // The code becomes part of a path that the routes match with letters and digits only; a
        // code with any other character would give links that lead nowhere.
        body += "</table><div class=\"actions\"><a class=\"button quiet\" href=\"/teacher/classes/" +
                Html::Escape(record.code) + ".csv\">Export progress as CSV</a>";
        // FinishClass changes nothing the second time, so the button is offered only while the
        // class is open.
        if (!record.finishedAt) {
            body += "<form method=\"post\" action=\"/teacher/classes/" + Html::Escape(record.code) +
                    "/finish\">" + Hidden(teacher.token) +
                    "<button class=\"quiet\" type=\"submit\">Mark the class finished</button></form>";
        }
        body += "</div></div>";
    }
    body += "<div class=\"card\"><h2>New class</h2><form method=\"post\" action=\"/teacher/classes\">" +
            Hidden(teacher.token) +
            "<label for=\"name\">Class name</label><input type=\"text\" id=\"name\" name=\"name\" "
            "maxlength=\"80\" "
            "required><p><button type=\"submit\">Create class</button></p></form></div>";
    return body;
}

// Draws on the same Progress data as the dashboard, but leaves missing values empty instead of
// showing a dash, and does no HTML escaping because the output is not a page. The fields of each
// row must keep the order of the header line.
std::string ProgressCsv(const Context& context, const ClassRecord& record) {
    std::string csv = Csv::Line(
        {"Student", "User name", "Turns played", "Score", "Agenda", "Certificate counters", "Last played"});
    for (const auto& line : context.service.store().Progress(record.id)) {
        std::string counters;
        for (const auto& [name, value] : line.counters) {
            // Joins all counters into one cell, for example "a: 1; b: 2", so every row keeps seven
            // columns however many stats a student has.
            counters += (counters.empty() ? "" : "; ") + name + ": " + value;
        }
        csv += Csv::Line({line.student.displayName, line.student.username,
                          line.turn ? std::to_string(*line.turn) : "", line.score.value_or(""),
                          line.agenda.value_or(""), counters,
                          line.lastPlayed ? TeacherPages::When(*line.lastPlayed) : ""});
    }
    return csv;
}

// The maxlength limits only guide the browser; Roster::Join decides on what was actually posted.
std::string JoinForm(const std::string& error) {
    std::string body = "<div class=\"card\"><h2>Join your class</h2>";
    if (!error.empty()) {
        body += "<p class=\"error\">" + Html::Escape(error) + "</p>";
    }
    body +=
        R"(<p class="note">Your teacher gives you the class code. Choose a nickname: not your real name.</p>
<form method="post" action="/join">
<label for="code">Class code</label><input type="text" id="code" name="code" maxlength="12" autocomplete="off" required>
<label for="nickname">Nickname</label><input type="text" id="nickname" name="nickname" maxlength="20" autocomplete="off" required>
<p><button type="submit">Join</button></p></form></div>)";
    return body;
}

// These routes need no session, since a student has no account before joining.
void MountJoin(httplib::Server& server, const Context& context) {
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        SendPage(
            response, 200, "Welcome",
            "<div class=\"card\"><h2>First Term classroom service</h2><p>Students: <a href=\"/join\">join "
            "your class</a>, then sign in from the game.</p><p>Teachers: <a href=\"/teacher\">sign "
            "in</a>.</p></div>");
    });
    server.Get("/join", [](const httplib::Request&, httplib::Response& response) {
        SendPage(response, 200, "Join", JoinForm(""));
    });
    server.Post("/join", [context](const httplib::Request& request, httplib::Response& response) {
        // The result holds either an error text, shown above a fresh form with status 400, or the
        // created account.
        auto result = context.roster.Join(Param(request, "code"), Param(request, "nickname"));
        if (auto* error = std::get_if<std::string>(&result)) {
            SendPage(response, 400, "Join", JoinForm(*error));
            return;
        }
        const auto& created = std::get<Roster::Created>(result);
        // Answered directly and not by a redirect: the resume code is at hand only in this result,
        // and a following GET would have nothing to show it from.
        SendPage(response, 200, "Joined",
                 "<div class=\"card\"><h2>Welcome, " + Html::Escape(created.user.displayName) +
                     "!</h2><p>Sign in from the game with:</p><p>User name <span class=\"code\">" +
                     Html::Escape(created.user.username) + "</span></p><p>Resume code <span class=\"code\">" +
                     Html::Escape(created.secret) +
                     "</span></p><p class=\"note\">Write both down: the resume code is shown only once. With "
                     "them you "
                     "can go on with your term on any computer.</p></div>");
    });
}

void MountTeacher(httplib::Server& server, const Context& context) {
    // One address serves both states, so other handlers can redirect here without knowing whether
    // the teacher is still signed in.
    server.Get("/teacher", [context](const httplib::Request& request, httplib::Response& response) {
        auto teacher = SignedInTeacher(context, request);
        SendPage(response, 200, "Teacher", teacher ? Dashboard(context, *teacher) : SignInForm(""));
    });
    server.Post("/teacher/login", [context](const httplib::Request& request, httplib::Response& response) {
        // The caller's address goes along with the name and password, and the answer is either a
        // refusal with its status or the user.
        auto signedIn = context.service.Authenticate(Param(request, "username"), Param(request, "password"),
                                                     request.remote_addr);
        if (auto* refused = std::get_if<Reply>(&signedIn)) {
            // The refusal keeps its own status, but only 429 gets its own wording. All others read
            // the same, so the page does not reveal whether the user name exists.
            SendPage(response, refused->status, "Teacher",
                     SignInForm(refused->status == 429 ? "Too many failed sign-ins; wait a few minutes."
                                                       : "Wrong user name or password."));
            return;
        }
        const auto& user = std::get<UserRecord>(signedIn);
        // Checked before OpenSession, so a student with a correct password gets no page session.
        if (user.role != "teacher") {
            SendPage(response, 403, "Teacher", SignInForm("This page is for teachers."));
            return;
        }
        const std::string token = context.service.store().OpenSession(user.id, PAGE_SESSION);
        // HttpOnly hides the token from scripts, and SameSite=Strict keeps the browser from
        // sending it on requests that start at other sites. With no Max-Age it is a
        // browser-session cookie; the idle limit is applied on the server in SignedInTeacher.
        std::string cookie = std::string(PAGE_COOKIE) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict";
        // Set only with TLS, because browsers generally do not send a Secure cookie over plain
        // HTTP and the teacher would land on the sign-in form again.
        if (context.service.config().usesTls()) {
            cookie += "; Secure";
        }
        response.set_header("Set-Cookie", cookie);
        Redirect(response, "/teacher");
    });
    server.Post("/teacher/logout", [context](const httplib::Request& request, httplib::Response& response) {
        if (auto teacher = FormTeacher(context, request, response)) {
            // Closing the session ends it on the server, so a leftover copy of the cookie no
            // longer signs anyone in.
            context.service.store().CloseSession(teacher->token);
            // Path has to equal the one used at login, or the browser would treat this as another
            // cookie and keep the old one.
            response.set_header("Set-Cookie", std::string(PAGE_COOKIE) + "=; Path=/; Max-Age=0");
            Redirect(response, "/teacher");
        }
    });
    server.Post("/teacher/classes", [context](const httplib::Request& request, httplib::Response& response) {
        if (auto teacher = FormTeacher(context, request, response)) {
            const std::string name = Param(request, "name");
            // The length is counted in bytes, so 40 two-byte letters reach the limit. A refused
            // name creates nothing and still leads back to the dashboard.
            if (!name.empty() && name.size() <= 80) {
                context.service.store().AddClass(name, teacher->user.id);
            }
            Redirect(response, "/teacher");
        }
    });
    server.Post(R"(/teacher/classes/([A-Za-z0-9]+)/finish)",
                [context](const httplib::Request& request, httplib::Response& response) {
                    if (auto teacher = FormTeacher(context, request, response)) {
                        // An unknown code or another teacher's class changes nothing and gets the
                        // same redirect as success.
                        if (auto record = OwnClass(context, *teacher, request.matches[1].str())) {
                            context.service.store().FinishClass(record->id);
                        }
                        Redirect(response, "/teacher");
                    }
                });
    // Only reads, so the session cookie is enough and no form token is asked for.
    server.Get(R"(/teacher/classes/([A-Za-z0-9]+)\.csv)", [context](const httplib::Request& request,
                                                                    httplib::Response& response) {
        auto teacher = SignedInTeacher(context, request);
        // OwnClass needs a teacher, so it is skipped when nobody is signed in. That case and a
        // class of someone else both end in the same 404.
        auto record = teacher ? OwnClass(context, *teacher, request.matches[1].str()) : std::nullopt;
        if (!record) {
            SendPage(response, 404, "Not found", "<div class=\"card error\">No such class of yours.</div>");
            return;
        }
        // The file name uses the stored code and not the text from the address.
        response.set_header("Content-Disposition", "attachment; filename=\"" + record->code + ".csv\"");
        response.set_content(ProgressCsv(context, *record), "text/csv; charset=utf-8");
    });
    server.Get(R"(/teacher/students/([0-9]+)\.json)", [context](const httplib::Request& request,
                                                                httplib::Response& response) {
        auto teacher = SignedInTeacher(context, request);
        auto student = teacher ? OwnStudent(context, *teacher, request.matches[1].str()) : std::nullopt;
        if (!student) {
            SendPage(response, 404, "Not found", "<div class=\"card error\">No such student of yours.</div>");
            return;
        }
        // Written before the data is gathered, so an export that fails midway still leaves a line
        // in the log.
        ServiceLog::Info("teacher " + std::to_string(teacher->user.id) + " exported user " +
                         std::to_string(student->id));
        response.set_header("Content-Disposition",
                            "attachment; filename=\"student-" + std::to_string(student->id) + ".json\"");
        response.set_content(context.service.store().ExportUser(student->id).dump(2), "application/json");
    });
    // Changes nothing by itself: it asks for confirmation, and the deletion is a post to the same
    // path. A link that is followed or preloaded therefore cannot delete anyone.
    server.Get(R"(/teacher/students/([0-9]+)/delete)", [context](const httplib::Request& request,
                                                                 httplib::Response& response) {
        auto teacher = SignedInTeacher(context, request);
        auto student = teacher ? OwnStudent(context, *teacher, request.matches[1].str()) : std::nullopt;
        if (!student) {
            Redirect(response, "/teacher");
            return;
        }
        SendPage(response, 200, "Delete a student",
                 "<div class=\"card\"><h2>Delete " + Html::Escape(student->displayName) + " (" +
                     Html::Escape(student->username) +
                     ")?</h2><p>Every saved game and statistic of this student is deleted for good. "
                     "Export the data first if the student or a parent asked for it.</p>"
                     "<div class=\"actions\"><form method=\"post\" action=\"/teacher/students/" +
                     std::to_string(student->id) + "/delete\">" + Hidden(teacher->token) +
                     "<button type=\"submit\">Delete for good</button></form><a class=\"button quiet\" "
                     "href=\"/teacher\">Keep the student</a></div></div>");
    });
    server.Post(R"(/teacher/students/([0-9]+)/delete)",
                [context](const httplib::Request& request, httplib::Response& response) {
                    if (auto teacher = FormTeacher(context, request, response)) {
                        // Ownership is checked again because the post stands on its own and the
                        // student may be gone since the question was shown. Sending the form twice
                        // finds no student the second time and only redirects.
                        if (auto student = OwnStudent(context, *teacher, request.matches[1].str())) {
                            context.service.store().DeleteUser(student->id);
                            // Logged after the call, so the line appears only if the deletion
                            // returned without an exception.
                            ServiceLog::Info("teacher " + std::to_string(teacher->user.id) +
                                             " deleted user " + std::to_string(student->id));
                        }
                        Redirect(response, "/teacher");
                    }
                });
}

} // namespace

std::string TeacherPages::When(Seconds seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Seconds already hold the local clock counted as UTC, so the UTC conversion gives back local
    // time, and localtime_r would add the offset twice. For example, 86400 becomes "1970-01-02
    // 00:00". The _r form fills our own struct, which matters because the server answers requests
    // on several threads.
    gmtime_r(&time, &parts);
    char text[32];
    // The text takes 16 characters and a terminator for four-digit years, well within the 32
    // bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// Registers the routes and returns at once, so it belongs before the server starts listening. The
// local context may go out of scope here because the handlers hold their own copies.
void TeacherPages::Mount(httplib::Server& server, ClassroomService& service, Roster& roster) {
    const Context context{service, roster};
    MountJoin(server, context);
    MountTeacher(server, context);
}

} // namespace Classroom
