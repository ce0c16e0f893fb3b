/*
 * Drives the teacher's web pages and the join page over HTTP, with one student's finished game as
 * the data behind them. SetUp plays that game through the signed game calls, and the tests then
 * sign in as a teacher, carry the session cookie by hand from request to request, and look for
 * text in the returned pages. Changes are confirmed in the store or the database as well as by the
 * HTTP status. SQLite alone is used here.
 */
#include "support/ServiceHarness.h"
#include "support/SignedCall.h"

#include "classroom/AccountNames.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

using Json = SignedCall::Json;

class TeacherPageTest : public ::testing::Test {
protected:
    // Leaves one completed game, whose values come back in the assertions: currentTurn 2 is shown
    // as 3 turns played, the score as 1200, and statistic 58 as "Game Completed: Yes". The psid
    // from startGame ties the save and the completion to the same game.
    void SetUp() override {
        people = service.AddClassWithStudent();
        SignedCall calls(service.url(), service.config.apiKey, service.config.domain);
        const std::string sessid = calls.Login("ada", "student-password");
        const auto started = calls.Call("tracking.startGame", sessid, Json{{"version", "1.0"}});
        const std::string psid = std::to_string(started.json()["psid"].get<int>());
        calls.Call("tracking.saveState", sessid,
                   Json{{"psid", psid},
                        {"state", Json{{"data", R"({"general":{"currentTurn":"2","issue":"1"}})"}}},
                        {"format", "1"}});
        calls.Call("tracking.completeGame", sessid,
                   Json{{"psid", psid},
                        {"score", "1200"},
                        {"stats", Json::array({Json{{"sid", "58"}, {"value", "Yes"}}})}});
    }

    // The page session's cookie, or empty when the sign-in was refused.
    std::string SignIn(const std::string& username, const std::string& password) {
        const auto reply =
            client.Post("/teacher/login", httplib::Params{{"username", username}, {"password", password}});
        // A successful sign-in answers with a redirect, 303. Another status, or no reply, counts
        // as refused.
        if (!reply || reply->status != 303) {
            return {};
        }
        const std::string cookie = reply->get_header_value("Set-Cookie");
        // Keeps the name=value pair and drops the attributes after the first semicolon, which a
        // browser does not send back either.
        return cookie.substr(0, cookie.find(';'));
    }

    // An empty cookie stands for a visitor who has not signed in. The result holds no response
    // when the connection fails, so it has to be tested before it is dereferenced.
    httplib::Result Get(const std::string& path, const std::string& cookie) {
        return client.Get(path.c_str(), {{"Cookie", cookie}});
    }

    static std::string FormToken(const std::string& page) {
        std::smatch match;
        // The pattern contains a parenthesis followed by a quote, which would end a plain raw
        // string, hence the re delimiter. A page without the hidden field gives an empty string.
        return std::regex_search(page, match, std::regex(R"re(name="form" value="([0-9a-f]+)")re"))
                   ? match[1].str()
                   : std::string();
    }

    ServiceHarness service{TestDatabase::Kind::Sqlite};
    // The service's address ends in a slash, which is cut off because the client takes the address
    // without a path. It needs the service to be listening, so it is declared after it.
    httplib::Client client{service.url().substr(0, service.url().size() - 1)};
    ServiceHarness::People people;
};

TEST_F(TeacherPageTest, ATeacherSeesEachStudentsProgressAndExportsIt) {
    const std::string cookie = SignIn(people.teacher.username, "teacher-password");
    ASSERT_FALSE(cookie.empty());
    const auto page = Get("/teacher", cookie);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Civics 7B"), std::string::npos);
    EXPECT_NE(page->body.find(people.schoolClass.code), std::string::npos);
    EXPECT_NE(page->body.find("<td>Ada L.</td><td>ada</td><td>3</td><td>1200</td><td>Education</td>"),
              std::string::npos)
        << page->body;
    EXPECT_NE(page->body.find("Game Completed: Yes"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // policy begins with the strict default.
    EXPECT_EQ(page->get_header_value("Content-Security-Policy").rfind("default-src 'none'", 0), 0u);

    const auto csv = Get("/teacher/classes/" + people.schoolClass.code + ".csv", cookie);
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->status, 200);
    EXPECT_EQ(csv->body.substr(0, csv->body.find("\r\n")),
              "Student,User name,Turns played,Score,Agenda,Certificate counters,Last played");
    // The match stops at the comma before the last column, because the time of play differs from
    // run to run.
    EXPECT_NE(csv->body.find("Ada L.,ada,3,1200,Education,Game Completed: Yes,"), std::string::npos)
        << csv->body;

    const auto exported = Get("/teacher/students/" + std::to_string(people.student.id) + ".json", cookie);
    ASSERT_TRUE(exported);
    EXPECT_EQ(Json::parse(exported->body)["games"][0]["score"], "1200");
}

TEST_F(TeacherPageTest, OnlyTheClasssTeacherReachesItsStudents) {
    // This teacher is real and signed in but does not own the class, so the 404 replies below come
    // from ownership and not from a missing session.
    const auto other = service.roster->AddTeacher("mrs.other", "Mrs Other", "other-password");
    ASSERT_TRUE(std::holds_alternative<Classroom::Roster::Created>(other));
    const std::string cookie = SignIn("mrs.other", "other-password");
    ASSERT_FALSE(cookie.empty());
    EXPECT_EQ(Get("/teacher/classes/" + people.schoolClass.code + ".csv", cookie)->status, 404);
    EXPECT_EQ(Get("/teacher/students/" + std::to_string(people.student.id) + ".json", cookie)->status, 404);
    EXPECT_EQ(Get("/teacher", cookie)->body.find("Ada L."), std::string::npos);

    // The student's password is right for the game, yet it opens no teacher session.
    EXPECT_TRUE(SignIn("ada", "student-password").empty());
    EXPECT_EQ(Get("/teacher/classes/" + people.schoolClass.code + ".csv", "")->status, 404);
}

TEST_F(TeacherPageTest, DeletingNeedsTheFormOfTheTeachersOwnPage) {
    const std::string cookie = SignIn(people.teacher.username, "teacher-password");
    const std::string path = "/teacher/students/" + std::to_string(people.student.id) + "/delete";
    // The cookie is valid and only the form value is wrong, so the 403 shows that a session alone
    // is not enough to delete.
    const auto forged = client.Post(path.c_str(), {{"Cookie", cookie}}, httplib::Params{{"form", "0000"}});
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 403);
    EXPECT_TRUE(service.store->UserById(people.student.id));

    // The same path answers GET with a confirmation page, which carries the token that the POST
    // must send back.
    const auto confirm = Get(path, cookie);
    ASSERT_TRUE(confirm);
    EXPECT_NE(confirm->body.find("Delete Ada L. (ada)?"), std::string::npos);
    const std::string token = FormToken(confirm->body);
    ASSERT_FALSE(token.empty());
    const auto deleted = client.Post(path.c_str(), {{"Cookie", cookie}}, httplib::Params{{"form", token}});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 303);
    EXPECT_FALSE(service.store->UserById(people.student.id));
    EXPECT_EQ(service.db.Count("SELECT 1 FROM games WHERE user_id = $1", {std::to_string(people.student.id)}),
              0);
}

TEST_F(TeacherPageTest, AStudentJoinsOnThePageAndNamesAreEscaped) {
    const auto joined =
        client.Post("/join", httplib::Params{{"code", people.schoolClass.code}, {"nickname", "Blue Fox"}});
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->status, 200);
    std::smatch match;
    // The match points into joined->body, so that reply has to stay alive until match[1] has been
    // read.
    ASSERT_TRUE(std::regex_search(joined->body, match,
                                  std::regex(R"(Resume code <span class="code">([A-Z0-9-]+)<)")));
    // The resume code works as the password in the game. The user name is made from the nickname
    // and the class code: "Blue Fox" becomes "blue-fox", then @ and the normalised code.
    SignedCall calls(service.url(), service.config.apiKey, service.config.domain);
    EXPECT_FALSE(
        calls.Login("blue-fox@" + Classroom::AccountNames::Normal(people.schoolClass.code), match[1].str())
            .empty());

    const auto refused = client.Post("/join", httplib::Params{{"code", "<b>x</b>"}, {"nickname", "Sam"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    // The refused code is repeated on the page, so both halves are checked: the escaped form is
    // there and the raw tag is not.
    EXPECT_NE(refused->body.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(refused->body.find("<b>x</b>"), std::string::npos);
}

} // namespace
