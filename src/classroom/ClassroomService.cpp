/*
 * Answers the game's calls: Connect hands out a session or takes up a remembered one, and Call
 * turns a signed request into a Reply. Call derives the method name from the path, parses the body
 * and lets Check verify the request and fill in a Caller. A handler runs only after that, and all
 * but user.login need a uid other than 0. Refusals travel back as Reply values with a JSON error
 * text rather than as exceptions.
 */
#include "classroom/ClassroomService.h"

#include "classroom/Secrets.h"
#include "classroom/ServiceLog.h"
#include "online/WebSignature.h"

#include <charconv>
#include <cstdlib>

namespace Classroom {

namespace {

// Connect and Check have to pass the same kind, or Check would not find the sessions that Connect
// opens.
const char* const GAME_SESSION = "game";

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The pointer leads into `body`, so it is valid only while `body` lives unchanged. A missing
// member and one that is not a string both give null.
const std::string* TextMember(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// The session id the Cookie header names as `cookie`=value.
std::string CookieValue(std::string_view header, const std::string& cookie) {
    // Takes one pair per round and returns the first match. With `cookie` "sid" and the header
    // "a=1; sid=xyz", the first round drops "a=1", the second strips the space and returns "xyz".
    // No match gives an empty string, as does an empty value.
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') {
            pair.remove_prefix(1);
        }
        // The size test comes first to keep the index of the '=' in range; the '=' test stops a
        // longer name that merely begins with `cookie` from matching.
        if (pair.size() > cookie.size() && pair.substr(0, cookie.size()) == cookie &&
            pair[cookie.size()] == '=') {
            return std::string(pair.substr(cookie.size() + 1));
        }
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    }
    return {};
}

} // namespace

// With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
// default handler would throw from dump(). Error needs this too, because its texts quote caller
// input cut at 64 bytes, which can split a character.
Reply Reply::Json(const nlohmann::json& value) {
    return Reply{200, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

Reply Reply::Error(int status, const std::string& text) {
    return Reply{status, nlohmann::json{{"error", text}}.dump(-1, ' ', false,
                                                              nlohmann::json::error_handler_t::replace)};
}

// The decoy is hashed at the configured password cost, so verifying against it takes the same work
// as a real hash of that cost. The token behind it is not kept.
ClassroomService::ClassroomService(const ServiceConfig& config, ClassroomStore& store)
    : _config(config), _store(store),
      _logins(config.loginFailuresPerAccount, config.loginFailuresPerAddress, config.loginLockout),
      _decoyHash(Secrets::HashPassword(Secrets::Token(), config.passwordCost)) {}

Reply ClassroomService::Connect(std::string_view cookieHeader) {
    const std::string remembered = CookieValue(cookieHeader, _config.cookie);
    if (!remembered.empty()) {
        // This tests whether there is a session, not whether its uid is nonzero: a live session
        // nobody signed in to yields 0 and is still reused.
        if (const auto uid = _store.SessionUser(remembered, GAME_SESSION, _config.sessionIdle)) {
            return Reply::Json({{"sessid", remembered}, {"user", {{"uid", *uid}}}});
        }
    }
    const std::string sessid = _store.OpenSession(0, GAME_SESSION);
    return Reply::Json({{"sessid", sessid}, {"user", {{"uid", 0}}}});
}

std::optional<Reply> ClassroomService::Check(const std::string& method, const Body& body, Caller& caller) {
    // Later steps dereference TextMember for these five names without a test, so this loop has to
    // run first.
    for (const char* member : {"hash", "domain_name", "domain_time_stamp", "nonce", "sessid"}) {
        if (TextMember(body, member) == nullptr) {
            return Reply::Error(400, std::string("The request has no text member '") + member + "'.");
        }
    }
    const std::string& time = *TextMember(body, "domain_time_stamp");
    const std::string& nonce = *TextMember(body, "nonce");
    const std::string& domain = *TextMember(body, "domain_name");
    if (domain != _config.domain) {
        return Reply::Error(401, "The request is for the domain '" + domain.substr(0, 64) +
                                     "', not this service's.");
    }
    long long stamp = 0;
    // from_chars alone would accept "-5" and read "12x" as 12, hence the digit test. Eighteen
    // digits stay below the limit of long long, about 9.2e18, and leave room for the subtraction
    // that follows.
    if (!AllDigits(time) || time.size() > 18 ||
        std::from_chars(time.data(), time.data() + time.size(), stamp).ec != std::errc()) {
        return Reply::Error(400, "The request's time stamp is not a whole number of seconds.");
    }
    // The window reaches both ways: with a window of 300, a stamp 301 seconds ahead is refused
    // just like one 301 seconds behind.
    if (std::llabs(stamp - _store.now()) > _config.timestampWindow) {
        return Reply::Error(401,
                            "The request's time stamp is too far from the service's clock; check the date, "
                            "time and time zone of this computer.");
    }
    if (nonce.size() != static_cast<std::size_t>(WebSignature::NONCE_LENGTH) ||
        nonce.find_first_not_of(WebSignature::NONCE_CHARACTERS) != std::string::npos) {
        return Reply::Error(400, "The request's nonce is not six letters or digits.");
    }
    // This text is both what the key signs and what Admit remembers, so two calls of one method
    // within the same second need different nonces.
    const std::string message = WebSignature::Message(time, domain, nonce, method);
    if (!Secrets::SameText(*TextMember(body, "hash"), Secrets::HmacSha256Hex(_config.apiKey, message))) {
        return Reply::Error(401,
                            "The request's signature does not match; the game and the service must share "
                            "the same key.");
    }
    caller.sessid = *TextMember(body, "sessid");
    // Admission comes after the signature check, so a request with a wrong signature is never
    // remembered as seen.
    const auto admitted = _store.Admit(message, caller.sessid, GAME_SESSION, _config.sessionIdle);
    if (const auto* refusal = std::get_if<ClassroomStore::Refusal>(&admitted)) {
        if (*refusal == ClassroomStore::Refusal::Replayed) {
            return Reply::Error(401, "This request was received before; a replayed request is refused.");
        }
        // Signing in opens a session of its own: the one it came with may have expired meanwhile.
        if (method != "user.login") {
            return Reply::Error(401, "The session has expired or is unknown; connect and sign in again.");
        }
        // Login then receives a Caller with no session id and uid 0.
        caller.sessid.clear();
        return std::nullopt;
    }
    caller.uid = std::get<Id>(admitted);
    return std::nullopt;
}

Reply ClassroomService::Call(std::string_view path, std::string_view text, const std::string& address) {
    const std::string method = WebSignature::MethodName(path);
    using Handler = Reply (ClassroomService::*)(const Body&, const Caller&);
    static const std::map<std::string, Handler, std::less<>> handlers{
        {"tracking.heartbeat", &ClassroomService::Heartbeat},
        {"tracking.saveStats", &ClassroomService::SaveStats},
        {"tracking.listSaves", &ClassroomService::ListSaves},
        {"tracking.startGame", &ClassroomService::StartGame},
        {"tracking.resumeGame", &ClassroomService::ResumeGame},
        {"tracking.saveState", &ClassroomService::SaveState},
        {"tracking.completeGame", &ClassroomService::CompleteGame},
    };
    const auto handler = handlers.find(method);
    // These two methods are missing from the table because their handlers take other arguments;
    // they are dispatched by name below.
    if (handler == handlers.end() && method != "user.login" && method != "tracking.registerStats") {
        return Reply::Error(404, "There is no method '" + method.substr(0, 64) + "'.");
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // turns into a 400.
    const Body body = Body::parse(text.begin(), text.end(), nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return Reply::Error(400, "The request body is not a JSON object.");
    }
    // Check is inside the try as well, since admitting a call already uses the database. The log
    // gets the detail, the caller a general text.
    try {
        Caller caller;
        if (auto refused = Check(method, body, caller)) {
            return *refused;
        }
        if (method == "user.login") {
            return Login(body, caller, address);
        }
        if (caller.uid == 0) {
            return Reply::Error(403, "Sign in first: " + method + " needs a signed-in user.");
        }
        if (method == "tracking.registerStats") {
            return RegisterStats(body);
        }
        // `handler` is a real entry here: the two names that may be absent from the table have
        // returned above.
        return (this->*handler->second)(body, caller);
    } catch (const DatabaseError& error) {
        ServiceLog::Error(method + ": " + error.what());
        return Reply::Error(503, "The service cannot reach its database; try again shortly.");
    }
}

} // namespace Classroom
