/*
 * Answers the game's calls: signing in, starting, resuming, saving and finishing games, and
 * recording statistics. Arguments are read from the JSON body and checked before the store writes,
 * so a refused call leaves saved data as it was. Helpers that can refuse return a variant or
 * optional holding the finished error reply, which the caller passes on unchanged. Calls about a
 * running game first go through OwnPlay, which ties the given psid to the signed-in user.
 */
#include "classroom/ClassroomService.h"

#include "classroom/AccountNames.h"
#include "classroom/Secrets.h"
#include "classroom/ServiceLog.h"
#include "online/WebReply.h"

#include <regex>

namespace Classroom {

namespace {

constexpr std::size_t MAX_PASSWORD_LENGTH = 256;
constexpr std::size_t MAX_SHORT_TEXT = 64;
constexpr std::size_t MAX_STATS = 200;
constexpr std::size_t MAX_STAT_VALUE = 1024;

// The pointer refers into `body`, so it is valid only while that JSON value lives unchanged. Null
// covers both a missing argument and one of another type, and also a body that is not an object,
// for which find returns end().
const std::string* TextArg(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// Missing, non-integer, zero and negative ids all come back empty, so callers need a single check.
std::optional<Id> IdArg(const nlohmann::json& body, const char* name) {
    const auto found = body.find(name);
    if (found == body.end()) {
        return std::nullopt;
    }
    const auto value = WebReply::IntValue(*found);
    return value && *value > 0 ? std::optional<Id>(*value) : std::nullopt;
}

Reply Missing(const char* name, const char* what) {
    return Reply::Error(400, std::string("The argument '") + name + "' is missing or is not " + what + ".");
}

// An empty result means the argument is a string of at most 64 bytes, possibly empty. Callers rely
// on this when they dereference TextArg for the same name without a null check.
std::optional<Reply> ShortText(const nlohmann::json& body, const char* name) {
    const std::string* text = TextArg(body, name);
    if (text == nullptr || text->size() > MAX_SHORT_TEXT) {
        return Missing(name, "a short text");
    }
    return std::nullopt;
}

bool IsScore(const std::string& text) {
    // Compiled once, on first use. regex_match needs the whole text to fit: "-3" and "12.5" pass,
    // while ".5", "5.", "1e5" and a 13-digit number do not.
    static const std::regex score(R"(-?[0-9]{1,12}(\.[0-9]{1,6})?)");
    return std::regex_match(text, score);
}

} // namespace

Reply ClassroomService::Login(const Body& body, const Caller& caller, const std::string& address) {
    const std::string* username = TextArg(body, "username");
    const std::string* password = TextArg(body, "password");
    if (username == nullptr || username->empty() || username->size() > MAX_SHORT_TEXT) {
        return Missing("username", "a user name");
    }
    // The length is limited before the password reaches the hash. An empty password is not refused
    // here; it goes on to fail or pass verification.
    if (password == nullptr || password->size() > MAX_PASSWORD_LENGTH) {
        return Missing("password", "a password of at most 256 characters");
    }
    auto signedIn = Authenticate(*username, *password, address);
    if (auto* refused = std::get_if<Reply>(&signedIn)) {
        return *refused;
    }
    const UserRecord& user = std::get<UserRecord>(signedIn);
    // The session the caller came with is closed only after the new sign-in has succeeded, so a
    // mistyped password does not end it.
    if (!caller.sessid.empty()) {
        _store.CloseSession(caller.sessid);
    }
    const std::string sessid = _store.OpenSession(user.id, "game");
    // Role ids are object keys. Everyone gets "2"; a teacher also gets "3" and any other role "4",
    // with the stored role as the name. A teacher's object is {"2": "authenticated user", "3":
    // "teacher"}.
    nlohmann::json roles{{"2", "authenticated user"}};
    roles[user.role == "teacher" ? "3" : "4"] = user.role;
    return Reply::Json(
        {{"sessid", sessid}, {"user", {{"uid", user.id}, {"name", user.displayName}, {"roles", roles}}}});
}

std::variant<UserRecord, Reply> ClassroomService::Authenticate(const std::string& username,
                                                               const std::string& password,
                                                               const std::string& address) {
    // The failure count and the user lookup share the normal form, so spellings that normalise
    // alike cannot each have their own allowance of attempts.
    const std::string account = AccountNames::Normal(username);
    // Checked before the password, so during a lockout even the right password is refused and no
    // hash is computed.
    if (const Seconds wait = _logins.Wait(account, address, _store.now()); wait > 0) {
        ServiceLog::Warning("sign-in of '" + account + "' from " + address + " refused: too many failures");
        // Rounds up to whole minutes: 60 seconds gives 119 / 60 = 1, and 61 seconds gives 120 / 60
        // = 2. A short wait is therefore never announced as 0 minutes.
        return Reply::Error(429, "Too many failed sign-ins; try again in " +
                                     std::to_string((wait + 59) / 60) + " minutes.");
    }
    const auto user = _store.FindUser(account);
    // For an unknown account the password is checked against a decoy hash, so the reply takes
    // about as long as for a real one and does not reveal which names exist. The result counts
    // only together with `user`, which is tested next.
    const bool verified = Secrets::VerifyPassword(password, user ? user->passwordHash : _decoyHash);
    if (!user || !verified) {
        // Unknown names count as failures too, against both the name and the address.
        _logins.Failed(account, address, _store.now());
        ServiceLog::Info("sign-in of '" + account + "' from " + address + " failed");
        return Reply::Error(401, "Wrong user name or password.");
    }
    _logins.Succeeded(account);
    ServiceLog::Info("user " + std::to_string(user->id) + " signed in from " + address);
    return *user;
}

std::variant<PlayRecord, Reply> ClassroomService::OwnPlay(const Body& body, const Caller& caller) {
    const auto psid = IdArg(body, "psid");
    if (!psid) {
        return Missing("psid", "a play session id");
    }
    const auto play = _store.FindPlay(*psid);
    // An unknown id and another user's id get the same answer, so a caller cannot find out which
    // play sessions exist.
    if (!play || play->userId != caller.uid) {
        return Reply::Error(403, "The play session " + std::to_string(*psid) + " is not one of yours.");
    }
    return *play;
}

Reply ClassroomService::Heartbeat(const Body& body, const Caller& caller) {
    auto play = OwnPlay(body, caller);
    if (auto* refused = std::get_if<Reply>(&play)) {
        return *refused;
    }
    _store.TouchPlay(std::get<PlayRecord>(play).psid);
    return Reply::Json(nlohmann::json::object());
}

Reply ClassroomService::RegisterStats(const Body& body) {
    const auto stats = body.find("stats");
    if (stats == body.end() || !stats->is_array() || stats->size() > MAX_STATS) {
        return Missing("stats", "a list of statistics");
    }
    std::vector<std::pair<std::string, std::string>> wanted;
    // The whole list is checked before the store is called, so one bad entry means that none is
    // registered. Entries that are not objects leave both pointers null and are refused with the
    // rest.
    for (const auto& stat : *stats) {
        const std::string* name = stat.is_object() ? TextArg(stat, "adminName") : nullptr;
        const std::string* type = stat.is_object() ? TextArg(stat, "statType") : nullptr;
        if (name == nullptr || name->empty() || name->size() > MAX_SHORT_TEXT || type == nullptr ||
            (*type != "count" && *type != "enum" && *type != "serializable")) {
            return Reply::Error(400,
                                "Every statistic needs an 'adminName' and a 'statType' of count, enum or "
                                "serializable.");
        }
        wanted.emplace_back(*name, *type);
    }
    // Starts as an object so that an empty list is answered with {} and not null.
    nlohmann::json ids = nlohmann::json::object();
    for (const auto& [name, id] : _store.RegisterStats(wanted)) {
        ids[name] = id;
    }
    return Reply::Json(ids);
}

// Turns the body's list into pairs of statistic id and text, or gives the reply for the first bad
// entry. An empty list is valid and yields no pairs.
std::variant<std::vector<std::pair<Id, std::string>>, Reply> ClassroomService::StatValues(const Body& body) {
    const auto stats = body.find("stats");
    if (stats == body.end() || !stats->is_array() || stats->size() > MAX_STATS) {
        return Missing("stats", "a list of statistics");
    }
    std::vector<std::pair<Id, std::string>> values;
    for (const auto& stat : *stats) {
        const auto sid = stat.is_object() ? IdArg(stat, "sid") : std::nullopt;
        const auto value = stat.is_object() ? stat.find("value") : stat.end();
        // For an entry that is not an object `sid` is empty, which ends the test before `value` is
        // dereferenced. Fractions, booleans and nested values are refused.
        if (!sid || value == stat.end() || !(value->is_string() || value->is_number_integer())) {
            return Reply::Error(400, "Every statistic needs a 'sid' and a 'value'.");
        }
        if (!_store.IsStat(*sid)) {
            return Reply::Error(400,
                                "There is no statistic " + std::to_string(*sid) + "; register it first.");
        }
        // Strings are taken as they are, because dump would add JSON quotes; the integer 7 becomes
        // the text "7".
        std::string text = value->is_string() ? value->get<std::string>() : value->dump();
        if (text.size() > MAX_STAT_VALUE) {
            return Reply::Error(400, "The value of statistic " + std::to_string(*sid) + " is too long.");
        }
        values.emplace_back(*sid, std::move(text));
    }
    return values;
}

Reply ClassroomService::SaveStats(const Body& body, const Caller& caller) {
    auto play = OwnPlay(body, caller);
    if (auto* refused = std::get_if<Reply>(&play)) {
        return *refused;
    }
    auto values = StatValues(body);
    if (auto* refused = std::get_if<Reply>(&values)) {
        return *refused;
    }
    _store.SaveStats(std::get<PlayRecord>(play), std::get<0>(values));
    return Reply::Json(nlohmann::json::object());
}

Reply ClassroomService::ListSaves(const Body& body, const Caller& caller) {
    const auto uid = IdArg(body, "uid");
    if (!uid) {
        return Missing("uid", "a user id");
    }
    // The id must be sent although the session already tells who is calling; a mismatch is refused
    // instead of being replaced by the caller's own id.
    if (*uid != caller.uid) {
        return Reply::Error(403, "You can list only your own saves.");
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& save : _store.ListSaves(caller.uid)) {
        list.push_back({{"gsid", save.gsid}, {"modifiedDate", save.modifiedDate}});
    }
    return Reply::Json(list);
}

Reply ClassroomService::StartGame(const Body& body, const Caller& caller) {
    if (auto refused = ShortText(body, "version")) {
        return *refused;
    }
    const PlayRecord play = _store.StartGame(caller.uid, *TextArg(body, "version"));
    return Reply::Json({{"psid", play.psid}, {"gsid", play.gameId}});
}

Reply ClassroomService::ResumeGame(const Body& body, const Caller& caller) {
    const auto gsid = IdArg(body, "gsid");
    if (!gsid) {
        return Missing("gsid", "a saved game id");
    }
    if (auto refused = ShortText(body, "version")) {
        return *refused;
    }
    // The store checks the ownership here: it gets the caller's id with the game's, and an empty
    // result becomes the 403.
    const auto play = _store.ResumeGame(caller.uid, *gsid);
    if (!play) {
        return Reply::Error(403, "The saved game " + std::to_string(*gsid) + " is not one of yours.");
    }
    // The save text sits at state.data.data in this reply, one level deeper than the state.data
    // that SaveState reads. A game without a stored state gives an empty string.
    return Reply::Json(
        {{"psid", play->psid}, {"state", {{"data", {{"data", _store.GameState(*gsid).value_or("")}}}}}});
}

Reply ClassroomService::SaveState(const Body& body, const Caller& caller) {
    auto play = OwnPlay(body, caller);
    if (auto* refused = std::get_if<Reply>(&play)) {
        return *refused;
    }
    const auto state = body.find("state");
    const std::string* data = state != body.end() && state->is_object() ? TextArg(*state, "data") : nullptr;
    // Empty save text is refused, so it cannot replace an earlier save.
    if (data == nullptr || data->empty()) {
        return Missing("state", "an object with the save text as 'data'");
    }
    if (auto refused = ShortText(body, "format")) {
        return *refused;
    }
    _store.SaveState(std::get<PlayRecord>(play), *data, *TextArg(body, "format"));
    return Reply::Json(nlohmann::json::object());
}

Reply ClassroomService::CompleteGame(const Body& body, const Caller& caller) {
    auto play = OwnPlay(body, caller);
    if (auto* refused = std::get_if<Reply>(&play)) {
        return *refused;
    }
    const std::string* score = TextArg(body, "score");
    if (score == nullptr || !IsScore(*score)) {
        return Missing("score", "a number");
    }
    auto values = StatValues(body);
    if (auto* refused = std::get_if<Reply>(&values)) {
        return *refused;
    }
    // Score and statistics go to the store in one call, after both were checked, so a bad value in
    // either leaves the game unfinished. The score stays text throughout.
    _store.CompleteGame(std::get<PlayRecord>(play), *score, std::get<0>(values));
    return Reply::Json(nlohmann::json::object());
}

} // namespace Classroom
