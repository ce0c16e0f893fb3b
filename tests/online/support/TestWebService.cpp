/*
 * Plays the web service on a local port: a server that checks each call strictly, carries it out
 * on state held in memory and records it for the test to inspect. A request goes through Handle,
 * which takes a scripted reply if one is queued, then answers a connect or passes the call to
 * CheckCall and, if accepted, to Method. Session ids lead to users, and play session ids lead to a
 * user and a save. The server's threads and the test's thread share this state, so it is reached
 * under one mutex.
 */
#include "support/TestWebService.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::string_view NONCE_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
// Allowed in either direction, so five minutes early or late still passes.
constexpr long long CLOCK_TOLERANCE_SECONDS = 300;

using Json = TestWebService::Json;

// The layout the service insists on, written independently of the game's own writer.
void Layout(std::string& out, const Json& value) {
    // Members and items are parted by a comma and a space, no space follows a colon, and arrays
    // have a space inside each bracket. {"a":"1","b":["x","y"]} becomes {"a":"1", "b":[ "x", "y"
    // ]}, and an empty array becomes two spaces in brackets.
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            out += Json(key).dump() + ":";
            Layout(out, member);
        }
        out += '}';
    } else if (value.is_array()) {
        out += "[ ";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += i == 0 ? "" : ", ";
            Layout(out, value[i]);
        }
        out += " ]";
    } else {
        out += value.dump();
    }
}

// Goes down through objects and arrays; an empty one passes because it holds no scalar that could
// fail.
bool ScalarsAreTexts(const Json& value) {
    if (value.is_object() || value.is_array()) {
        for (const auto& item : value) {
            if (!ScalarsAreTexts(item)) {
                return false;
            }
        }
        return true;
    }
    return value.is_string();
}

// Every scalar is a text, except the values of count statistics in tracking.saveStats.
bool ScalarsAreTexts(const Json& body, const std::string& method) {
    for (const auto& [key, member] : body.items()) {
        // Items of this array are checked here instead of by the recursive test. A value of 4 or
        // "Yes" passes, while 4.5, true or null does not, and the sid must be a text.
        if (method == "tracking.saveStats" && key == "stats" && member.is_array()) {
            for (const auto& stat : member) {
                if (!stat.is_object() || !stat.contains("sid") || !stat["sid"].is_string() ||
                    !stat.contains("value") ||
                    !(stat["value"].is_string() || stat["value"].is_number_integer())) {
                    return false;
                }
            }
        } else if (!ScalarsAreTexts(member)) {
            return false;
        }
    }
    return true;
}

// Gives lowercase hex, two digits a byte, so SHA-256's 32 bytes become 64 characters.
std::string Hmac(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    std::string hex;
    // Two hex digits and the terminating zero that snprintf writes.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// The local clock reading counted as if it were UTC.
long long LocalSeconds() {
    // timegm reads the broken-down local time as UTC, which shifts the result by the zone's
    // offset. In a zone two hours ahead of UTC it is 7200 more than time() returns.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<long long>(timegm(&local));
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// An absent member and one that is not a text both read as empty, so callers need no check of
// their own.
std::string Text(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Number(const Json& body, const char* key) {
    const std::string text = Text(body, key);
    // Accepts digits with an optional leading minus: "12" gives 12 and "-5" gives -5. "12a", "-",
    // an absent member and a JSON number all give -1.
    return AllDigits(text) || (text.size() > 1 && text[0] == '-' && AllDigits(text.substr(1)))
               ? std::atoi(text.c_str())
               : -1;
}

// The arguments each method takes after the common members. CheckCall compares the order too, so
// the order within each list matters.
const std::map<std::string, std::vector<std::string>>& MethodArguments() {
    static const std::map<std::string, std::vector<std::string>> arguments{
        {"user.login", {"username", "password"}},
        {"tracking.heartbeat", {"psid", "time"}},
        {"tracking.registerStats", {"stats"}},
        {"tracking.saveStats", {"psid", "stats"}},
        {"tracking.listSaves", {"uid"}},
        {"tracking.startGame", {"version"}},
        {"tracking.resumeGame", {"gsid", "version"}},
        {"tracking.saveState", {"psid", "state", "format"}},
        {"tracking.completeGame", {"psid", "score", "stats", "time"}},
    };
    return arguments;
}

} // namespace

TestWebService::TestWebService() : TestWebService(Options{}) {}

TestWebService::TestWebService(Options options) : _options(std::move(options)) {
    // One handler takes every POST path, so an unknown method reaches CheckCall and is recorded as
    // a rejection instead of ending in the server's own 404.
    _server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    });
    _server.set_tcp_nodelay(true);
    // Binding before the thread starts means the port is known by the time url() can be called.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Waits until the server runs, so a request sent straight after construction is answered and
    // the destructor's stop() meets a running server.
    while (!_server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestWebService::~TestWebService() {
    // Stopping makes listen_after_bind return, which lets the join finish.
    _server.stop();
    _thread.join();
}

std::string TestWebService::url() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

void TestWebService::AddUser(const std::string& username, const std::string& password, int uid,
                             const std::string& name, bool verified) {
    std::lock_guard lock(_mutex);
    _users[username] = User{password, uid, name, verified};
}

void TestWebService::AddSave(int uid, Save save) {
    std::lock_guard lock(_mutex);
    _saves[uid].push_back(std::move(save));
}

void TestWebService::Script(const std::string& path, Reply reply) {
    std::lock_guard lock(_mutex);
    // Replies for a path queue up, and each request to it uses one, oldest first. The path has no
    // leading slash, as in "tracking/saveState".
    _scripts[path].push_back(std::move(reply));
}

std::vector<TestWebService::Received> TestWebService::received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

std::vector<TestWebService::Received> TestWebService::received(const std::string& path) const {
    std::vector<Received> found;
    // Works on the copy that received() makes under the lock, so this method takes no lock itself.
    for (auto& call : received()) {
        if (call.path == path) {
            found.push_back(call);
        }
    }
    return found;
}

// Counts rejected calls as well as accepted ones.
int TestWebService::count(const std::string& path) const {
    return static_cast<int>(received(path).size());
}

std::vector<std::string> TestWebService::rejections() const {
    std::vector<std::string> found;
    for (const auto& call : received()) {
        if (!call.rejection.empty()) {
            found.push_back(call.path + ": " + call.rejection);
        }
    }
    return found;
}

std::optional<std::string> TestWebService::saveData(int gsid) const {
    // Searches the saves of every user. No value means no such save, whereas an empty text means a
    // save stored without data.
    std::lock_guard lock(_mutex);
    for (const auto& [uid, saves] : _saves) {
        for (const auto& save : saves) {
            if (save.gsid == gsid) {
                return save.data;
            }
        }
    }
    return std::nullopt;
}

std::vector<Json> TestWebService::savedStats() const {
    std::lock_guard lock(_mutex);
    return _savedStats;
}

std::vector<std::string> TestWebService::registeredStats() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& [name, id] : _statIds) {
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> TestWebService::completedScores() const {
    std::lock_guard lock(_mutex);
    return _completedScores;
}

void TestWebService::Handle(const httplib::Request& request, httplib::Response& response) {
    std::optional<Reply> scripted;
    {
        std::lock_guard lock(_mutex);
        // Drops the leading slash to match the paths given to Script. A path without scripts gets
        // an empty queue here.
        auto& queue = _scripts[request.path.substr(1)];
        if (!queue.empty()) {
            scripted = queue.front();
            queue.pop_front();
        }
    }
    // Sleeps without holding the mutex, so other requests and the test's own queries go on during
    // the delay.
    if (scripted && scripted->delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(scripted->delayMs));
    }

    std::string body;
    int status = 200;
    {
        std::lock_guard lock(_mutex);
        Received call{request.path.substr(1),
                      request.body,
                      request.get_header_value("Cookie"),
                      request.get_header_value("Content-Type"),
                      request.get_header_value("Accept"),
                      ""};
        // Connect is handled apart because its body is a single zero byte, not a signed JSON call.
        if (call.path == "system/connect") {
            body = Connect(request, status);
            if (status >= 400) {
                call.rejection = body;
            }
        } else {
            std::string method = call.path;
            // Turns a path into the method name that is signed, such as "tracking/saveState" into
            // "tracking.saveState".
            for (char& c : method) {
                c = c == '/' ? '.' : c;
            }
            // With exceptions off, bad JSON gives a discarded value, which CheckCall then refuses
            // as not being an object.
            const Json parsed = Json::parse(request.body, nullptr, false);
            call.rejection = CheckCall(method, request, parsed);
            if (call.rejection.empty()) {
                body = Method(method, parsed, status);
            } else {
                status = 400;
                body = call.rejection;
            }
        }
        // Recorded before the response goes out, so a test that has seen the answer also finds the
        // call in received().
        _received.push_back(std::move(call));
    }

    // The call has been carried out by now, so a dropped saveState is still stored while the
    // client sees a failed transfer. The provider promises 1000 bytes and then gives up, which
    // breaks the connection.
    if (scripted && scripted->dropConnection) {
        response.set_content_provider(1000, "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (scripted) {
        // A scripted 200 leaves the real status in place. A script with 503 and no body answers
        // 503 "scripted failure"; one with just a delay answers what the service worked out.
        status = scripted->status != 200 ? scripted->status : status;
        body = scripted->body ? *scripted->body : (scripted->status != 200 ? "scripted failure" : body);
    }
    response.status = status;
    response.set_content(body, "application/json");
}

std::string TestWebService::NewSessionId() {
    // The port sets apart the ids of services running side by side. The caller holds the mutex
    // that guards the counter.
    return "sess" + std::to_string(_nextSession++) + "-" + std::to_string(_port);
}

std::string TestWebService::Connect(const httplib::Request& request, int& status) {
    // Other bodies, including an empty one, are refused.
    if (request.body != std::string(1, '\0')) {
        status = 400;
        return "connect takes one zero byte";
    }
    const std::string cookie = request.get_header_value("Cookie");
    const std::string prefix = _options.cookie + "=";
    // The cookie must be the name, "=", a session id and a closing semicolon. With the name "ck",
    // "ck=sess1-5000;" has 14 characters; taking off the prefix's 3 and the semicolon leaves the
    // 10 of "sess1-5000". A known id continues its session with its user; anything else gets a new
    // session instead of an error.
    if (cookie.rfind(prefix, 0) == 0 && cookie.size() > prefix.size() && cookie.back() == ';') {
        const std::string sessid = cookie.substr(prefix.size(), cookie.size() - prefix.size() - 1);
        if (const auto it = _sessions.find(sessid); it != _sessions.end()) {
            return Json{{"sessid", sessid}, {"user", Json{{"uid", it->second.uid}}}}.dump();
        }
    }
    const std::string sessid = NewSessionId();
    // User id 0 stands for nobody signed in; Method refuses such sessions for calls that need a
    // user.
    _sessions[sessid] = Session{0};
    return Json{{"sessid", sessid}, {"user", Json{{"uid", 0}}}}.dump();
}

std::string TestWebService::CheckCall(const std::string& method, const httplib::Request& request,
                                      const Json& body) {
    // The checks run in turn and the first that fails gives the rejection text; an empty text
    // accepts the call. Later checks rely on earlier ones, as the member list must be right before
    // single members are read.
    if (request.get_header_value("Content-Type") != "application/json" ||
        request.get_header_value("Accept") != "application/json") {
        return "wrong headers";
    }
    const auto arguments = MethodArguments().find(method);
    if (arguments == MethodArguments().end()) {
        return "unknown method " + method;
    }
    if (!body.is_object()) {
        return "body is not a JSON object";
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
    }
    std::vector<std::string> expected{"hash", "domain_name", "domain_time_stamp", "nonce", "sessid"};
    expected.insert(expected.end(), arguments->second.begin(), arguments->second.end());
    // A vector comparison, so an absent, additional or reordered member is refused.
    if (keys != expected) {
        return "members are not the expected ones in the expected order";
    }
    // Writes the parsed body again and compares it with the bytes received. This catches
    // differences that parsing hides, such as a missing space after a comma.
    std::string layout;
    Layout(layout, body);
    if (layout != request.body) {
        return "body layout differs: " + layout;
    }
    if (!ScalarsAreTexts(body, method)) {
        return "a scalar is not a text";
    }
    const std::string time = Text(body, "domain_time_stamp");
    const std::string nonce = Text(body, "nonce");
    if (Text(body, "domain_name") != _options.domain) {
        return "wrong domain";
    }
    // AllDigits comes first so that atoll sees nothing but digits. The stamp is held against the
    // local clock reading, not UTC.
    if (!AllDigits(time) || std::llabs(std::atoll(time.c_str()) - LocalSeconds()) > CLOCK_TOLERANCE_SECONDS) {
        return "time stamp out of range";
    }
    if (nonce.size() != 6 || nonce.find_first_not_of(NONCE_ALPHABET) != std::string::npos) {
        return "bad nonce";
    }
    // The signed text is time, domain, nonce and dotted method name joined by semicolons, in that
    // order.
    if (Text(body, "hash") !=
        Hmac(_options.apiKey, time + ";" + _options.domain + ";" + nonce + ";" + method)) {
        return "bad signature";
    }
    // Remembers time and nonce together, so a nonce may return with another time stamp. Standing
    // after the signature check, it leaves the nonce of a wrongly signed call unused.
    if (!_usedNonces.insert(time + nonce).second) {
        return "replayed request";
    }
    if (_sessions.find(Text(body, "sessid")) == _sessions.end()) {
        return "unknown session";
    }
    return {};
}

std::string TestWebService::Method(const std::string& method, const Json& body, int& status) {
    const std::string sessid = Text(body, "sessid");
    // CheckCall has found this session, so the lookup does not create one. The branches below are
    // ordered by need: first those that work without a user, then those for a signed-in user, then
    // those that also need a play session.
    const int uid = _sessions[sessid].uid;
    if (method == "user.login") {
        const auto user = _users.find(Text(body, "username"));
        if (user == _users.end() || user->second.password != Text(body, "password")) {
            status = 401;
            return "Wrong username or password.";
        }
        // Login opens a second session and leaves the old one as it was, so the client has to go
        // on with the returned id to count as signed in.
        const std::string fresh = NewSessionId();
        _sessions[fresh] = Session{user->second.uid};
        Json roles{{"2", "authenticated user"}};
        if (!user->second.verified) {
            roles["10"] = "unverified";
        }
        return Json{{"sessid", fresh},
                    {"user", Json{{"uid", user->second.uid}, {"name", user->second.name}, {"roles", roles}}}}
            .dump();
    }
    if (method == "tracking.heartbeat") {
        return "{}";
    }
    if (method == "tracking.registerStats") {
        Json ids = Json::object();
        for (const auto& stat : body["stats"]) {
            const std::string name = Text(stat, "adminName");
            // A name registered again keeps its first id, so repeating the call gives the same
            // answer.
            if (_statIds.find(name) == _statIds.end()) {
                _statIds[name] = _nextStatId++;
            }
            ids[name] = _statIds[name];
        }
        return ids.dump();
    }
    if (method == "tracking.saveStats") {
        // Kept as sent; the ids are not compared with the registered ones.
        _savedStats.push_back(body["stats"]);
        return "{}";
    }
    // From here on a signed-in user is required.
    if (uid == 0) {
        status = 403;
        return "Not signed in.";
    }
    if (method == "tracking.listSaves") {
        // An unreadable uid becomes -1 and is refused like another user's.
        if (Number(body, "uid") != uid) {
            status = 403;
            return "Not your saves.";
        }
        Json list = Json::array();
        for (const auto& save : _saves[uid]) {
            list.push_back(Json{{"gsid", save.gsid}, {"modifiedDate", save.modifiedDate}});
        }
        return list.dump();
    }
    if (method == "tracking.startGame") {
        const int psid = _nextPsid++;
        // Reserves the save's id without creating a save. It is neither listed nor resumable until
        // the first saveState.
        const int gsid = _nextGsid++;
        _playSessions[psid] = PlaySession{uid, gsid};
        return Json{{"psid", psid}}.dump();
    }
    if (method == "tracking.resumeGame") {
        const int gsid = Number(body, "gsid");
        for (const auto& save : _saves[uid]) {
            if (save.gsid == gsid) {
                const int psid = _nextPsid++;
                // A new play session on the old save's id, so later saveState calls overwrite that
                // save instead of adding one.
                _playSessions[psid] = PlaySession{uid, gsid};
                return Json{{"psid", psid}, {"state", Json{{"data", Json{{"data", save.data}}}}}}.dump();
            }
        }
        status = 404;
        return "No such save.";
    }
    // The remaining methods name a play session, which must belong to the user of this session.
    const auto play = _playSessions.find(Number(body, "psid"));
    if (play == _playSessions.end() || play->second.uid != uid) {
        status = 403;
        return "Unknown play session.";
    }
    if (method == "tracking.saveState") {
        auto& saves = _saves[uid];
        // A state that is not an object is stored as empty data.
        const std::string data = body["state"].is_object() ? Text(body["state"], "data") : std::string();
        for (auto& save : saves) {
            if (save.gsid == play->second.gsid) {
                save.data = data;
                // A counter in place of real time, so each write gets a later date than the one
                // before, however fast they follow.
                save.modifiedDate = _clock++;
                return "{}";
            }
        }
        // First state of a game begun with startGame: the save is created under the id reserved
        // there.
        saves.push_back(Save{play->second.gsid, _clock++, data});
        return "{}";
    }
    // Only tracking.completeGame gets this far, since CheckCall refuses unknown methods. The play
    // session stays open afterwards.
    _completedScores.push_back(Text(body, "score"));
    return "{}";
}
