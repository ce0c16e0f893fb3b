/*
 * Connects to the web service, signs users in and out, and carries signed method calls over HTTP
 * one at a time. A call enters through CallMethod, waits in a queue while another is on the wire,
 * and gets its timestamp, nonce and hash in Send. The reply goes to the request's own delegate,
 * which must end in ReportSuccess or ReportFailure: these release the wire, send the next queued
 * call and then tell the caller. Connecting stays outside that queue and shares its request handle
 * and callbacks with the configuration read.
 */
#include "online/WebManager.h"

#include "online/WebReply.h"
#include "online/WebRequestBody.h"
#include "online/WebSignature.h"
#include "platform/scene/Engine.h"
#include "platform/service/Crypto.h"
#include "platform/service/LocalDateTime.h"
#include "platform/service/Log.h"
#include "platform/service/PreferenceStore.h"
#include "platform/service/Random.h"
#include "platform/service/Services.h"

#include <cctype>
#include <cstdint>

using Platform::Log;

namespace {

constexpr std::size_t MAX_SESSION_ID_LENGTH = 4096;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // January and February count towards the year before, so the leap day falls at the very end of
    // the counted year and shifts no other month.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are moved down by 399 first: year
    // -1 gives era -1 and year 399 within it.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months run from March as 0: 1 March gives day 0, and 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and the day within it
    // 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// A session id goes back to the service inside a Cookie header, so it must be a plain cookie value.
bool IsCookieValue(const std::string& text) {
    if (text.empty() || text.size() > MAX_SESSION_ID_LENGTH) {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A semicolon would end the cookie pair that Connect builds, and a control character could
        // break the header line. The unsigned byte keeps the range test right where char is
        // signed.
        if (byte <= 0x20 || byte >= 0x7f || c == '"' || c == ',' || c == ';' || c == '\\') {
            return false;
        }
    }
    return true;
}

// Passwords travel only encrypted, or to this machine.
bool IsSafeForPasswords(const std::string& url) {
    std::string lower;
    for (const char c : url) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower.rfind("https://", 0) == 0) {
        return true;
    }
    const std::string prefix = "http://";
    if (lower.rfind(prefix, 0) != 0) {
        return false;
    }
    const std::string rest = lower.substr(prefix.size());
    // The bracketed IPv6 address contains colons itself, so it is matched before the text is cut
    // at the first port or path mark: localhost:8080/api gives localhost.
    const std::string host = rest.rfind("[::1]", 0) == 0 ? "[::1]" : rest.substr(0, rest.find_first_of(":/"));
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Callers may pass no callback, as the heartbeat does for success, and invoking an empty
// std::function throws.
void Call(const WebManager::Callback& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

WebManager::WebManager() {
    instance = this;
    BuildStats();
}

WebManager::~WebManager() {
    // The reply handlers capture this object, so requests still under way are cancelled before it
    // goes.
    if (auto* http = Platform::Services::current().http) {
        if (_wireRequest) {
            http->Cancel(*_wireRequest);
        }
        if (_connectRequest) {
            http->Cancel(*_connectRequest);
        }
    }
    // Another manager may have taken the slot since, and then keeps it.
    if (instance == this) {
        instance = nullptr;
    }
}

void WebManager::setIsConnected(bool value) {
    // Repeating the current value raises no event, so each successful heartbeat can set true again
    // without a second onConnected.
    if (_isConnected == value) {
        return;
    }
    _isConnected = value;
    if (value) {
        onConnected.Raise();
    } else {
        onDisconnected.Raise();
    }
}

// connection

void WebManager::Connect(Callback onSuccess, Callback onFailure) {
    if (_isConnected) {
        // A refused call runs neither callback, here and in the check below.
        Log::Error("WebManger: already connected!");
        return;
    }
    if (_connectRequest) {
        Log::Error("WebManager: a connection or configuration read is already under way!");
        return;
    }
    auto& services = Platform::Services::current();
    // Stored before the client check, because ReportConfigOrConnect takes the callbacks from these
    // members.
    _connectSuccessCallback = std::move(onSuccess);
    _connectFailureCallback = std::move(onFailure);
    if (services.http == nullptr) {
        LoseConnection("No HTTP client is installed.");
        ReportConfigOrConnect(false);
        return;
    }
    Platform::HttpHeaders headers = JsonHeaders();
    if (services.preferences != nullptr) {
        // A session kept from an earlier run is offered back to the service, which may then answer
        // with that user's id.
        if (const auto remembered = services.preferences->Get(_sessionKey)) {
            if (IsCookieValue(*remembered)) {
                headers.emplace_back("Cookie", _cookie + "=" + *remembered + ";");
            } else {
                Log::Warning("WebManager: the remembered session id is not usable and was not sent.");
            }
        }
    }
    // The body is a single zero byte. The count constructor is needed, since a string built from
    // the literal "\0" would be empty.
    _connectRequest = services.http->Post(MethodUrl("system.connect"), headers, std::string(1, '\0'),
                                          [this](const Platform::HttpResponse& response) {
                                              // Cleared before the reply is handled, so that a
                                              // callback may start another connect or
                                              // configuration read.
                                              _connectRequest.reset();
                                              HandleConnectReply(response);
                                          });
}

void WebManager::HandleConnectReply(const Platform::HttpResponse& response) {
    if (!response.success) {
        LoseConnection(response.error.empty() ? WebReply::EMPTY_RESPONSE : response.error);
        ReportConfigOrConnect(false);
        return;
    }
    if (response.body.empty()) {
        LoseConnection(WebReply::EMPTY_RESPONSE);
        ReportConfigOrConnect(false);
        return;
    }
    const auto reply = WebReply::Parse(response.body);
    std::string problem;
    std::optional<std::string> sessid;
    // Starts at 0, the value for nobody signed in: a reply without user.uid is valid and
    // anonymous, while one with a user.uid that is not an integer is rejected.
    std::optional<int> uid = 0;
    if (!reply || !reply->is_object()) {
        problem = "the reply is not a JSON object";
    } else if (sessid = WebReply::Text(*reply, "sessid"); !sessid || !IsCookieValue(*sessid)) {
        problem = "sessid is missing or not a usable session id";
    } else if (WebReply::Find(*reply, "user.uid") != nullptr && !(uid = WebReply::Int(*reply, "user.uid"))) {
        problem = "user.uid is not an integer";
    }
    if (!problem.empty()) {
        LoseConnection(WebReply::Malformed(problem));
        ReportConfigOrConnect(false);
        return;
    }
    // Nothing is stored until the whole reply has passed, so a malformed one leaves the earlier
    // session id in place.
    _sessid = *sessid;
    _uid = *uid;
    setIsConnected(true);
    const auto* preferences = Platform::Services::current().preferences;
    // onLogin is raised only when a session was remembered and the service still knows its user.
    // Listeners get onConnected first, then onLogin, and the caller's callback comes last.
    if (preferences != nullptr && preferences->Has(_sessionKey) && _uid != 0) {
        onLogin.Raise();
    }
    ReportConfigOrConnect(true);
}

void WebManager::Disconnect() {
    if (!_isConnected) {
        Log::Error("WebManger: already disconnected!");
        return;
    }
    // User id and session id stay as they are; only Logout and the failure paths drop the sign-in.
    StopHeartbeat();
    setIsConnected(false);
}

void WebManager::Login(const std::string& username, const std::string& password, Callback onSuccess,
                       Callback onFailure) {
    if (!RequireConnection("user.login", onFailure)) {
        return;
    }
    // Checked before a request exists, so the password reaches neither the queue nor the wire. The
    // failure goes straight to the caller, because no request owns the callback slots.
    if (!IsSafeForPasswords(_url)) {
        _uid = 0;
        Log::Error("WebManager: Login Failed: the service address is not encrypted (https), so the "
                   "password was not sent.");
        Call(onFailure);
        return;
    }
    Request request;
    request.methodName = "user.login";
    request.args["username"] = username;
    request.args["password"] = password;
    request.successDelegate = [this](const std::string& reply) { HandleLoginReply(reply); };
    request.failDelegate = [this](const std::string& error) {
        // An empty error text stands for an empty response and costs the connection. With a text,
        // only the sign-in is lost.
        if (error.empty()) {
            LoseConnection(WebReply::EMPTY_RESPONSE);
        } else {
            _uid = 0;
            Log::Error("WebManager: Login Failed: " + error);
        }
        ReportFailure();
    };
    request.notifySuccess = std::move(onSuccess);
    request.notifyFailure = std::move(onFailure);
    CallMethod(std::move(request));
}

void WebManager::HandleLoginReply(const std::string& text) {
    if (text.empty()) {
        LoseConnection(WebReply::EMPTY_RESPONSE);
        ReportFailure();
        return;
    }
    const auto reply = WebReply::Parse(text);
    std::string problem;
    std::optional<std::string> sessid;
    std::optional<int> uid;
    if (!reply || !reply->is_object()) {
        problem = "the reply is not a JSON object";
    } else if (sessid = WebReply::Text(*reply, "sessid"); !sessid || !IsCookieValue(*sessid)) {
        problem = "sessid is missing or not a usable session id";
    } else if (uid = WebReply::Int(*reply, "user.uid"); !uid || *uid == 0) {
        problem = "user.uid is missing or not a user id";
    }
    if (!problem.empty()) {
        // A reply that makes no sense ends the sign-in but leaves the connection flag alone,
        // unlike an empty reply.
        _uid = 0;
        Log::Error("WebManager: Login Failed: " + WebReply::Malformed(problem));
        ReportFailure();
        return;
    }
    _sessid = *sessid;
    _uid = *uid;
    const auto* roles = WebReply::Find(*reply, "user.roles");
    // Only a roles object that contains the key "10" makes the user unverified. Missing roles, or
    // roles in another form such as a list, count as verified.
    _isVerified = roles == nullptr || !roles->is_object() || !roles->contains("10");
    // An unverified user is signed in for this run, but the session is not written to the
    // preferences and so is not offered at the next connect.
    if (_isVerified) {
        if (auto* preferences = Platform::Services::current().preferences) {
            preferences->Set(_sessionKey, _sessid);
            preferences->Set(_displayNameKey, WebReply::Text(*reply, "user.name").value_or(""));
            preferences->Flush();
        }
    }
    // Listeners run while this call still holds the wire, so requests they make are queued behind
    // those already waiting.
    onLogin.Raise();
    ReportSuccess();
}

void WebManager::Logout() {
    _sessid.clear();
    _uid = 0;
    // Nothing of the signed-out account may carry over to the next one.
    _gsid = -1;
    _psid = -1;
    _loadedSave.reset();
    _commitStats.clear();
    StopHeartbeat();
    setIsConnected(false);
    // The user's fields are already reset when listeners run, while the remembered name and
    // session are deleted only afterwards and can still be read here.
    onLogout.Raise();
    if (auto* preferences = Platform::Services::current().preferences) {
        preferences->Delete(_sessionKey);
        preferences->Delete(_displayNameKey);
        preferences->Flush();
    }
}

void WebManager::LoseConnection(const std::string& error) {
    // Not the game's fault, and it goes on offline: a classroom without the service sees this daily.
    Log::Warning("Connect failed: " + error);
    // Cleared before the event, so onDisconnected listeners already see nobody signed in. Callers
    // must still report the failure themselves.
    _uid = 0;
    setIsConnected(false);
}

void WebManager::ReportConfigOrConnect(bool success) {
    // Taken out of the members first, because the callback may start the next step, such as
    // Connect after LoadConfig, which stores its own pair there.
    Callback onSuccess = std::move(_connectSuccessCallback);
    Callback onFailure = std::move(_connectFailureCallback);
    // A moved-from std::function has an unspecified state, so the members are emptied explicitly.
    _connectSuccessCallback = nullptr;
    _connectFailureCallback = nullptr;
    Call(success ? onSuccess : onFailure);
}

// method calls

bool WebManager::RequireConnection(const std::string& methodName, const Callback& onFailure) const {
    if (_isConnected) {
        return true;
    }
    Log::Error("WebManager: " + methodName + " needs a connection to the server.");
    // Called directly and not through ReportFailure, which would release the wire and take the
    // callbacks of whichever call is on it.
    Call(onFailure);
    return false;
}

void WebManager::CallMethod(Request request) {
    // The callback slots hold one pair only; a second call sent now would overwrite the pair of
    // the first.
    if (_requestInProgress) {
        Log::Info(_previousRequest + " already in progress! Queued " + request.methodName + ".");
        _requestQueue.push_back(std::move(request));
        return;
    }
    Send(std::move(request));
}

void WebManager::Send(Request request) {
    _requestInProgress = true;
    _previousRequest = request.methodName;
    _methodSuccessCallback = std::move(request.notifySuccess);
    _methodFailureCallback = std::move(request.notifyFailure);

    auto& services = Platform::Services::current();
    if (services.http == nullptr || services.crypto == nullptr) {
        // Runs the failure on this same call stack. It ends in ReportFailure and so in SendNext,
        // which means a whole queue can drain here, each call failing in turn.
        request.failDelegate("No HTTP client or signing service is installed.");
        return;
    }
    // Time and nonce are made when the call is sent, not when it is queued, so a long wait does
    // not age them.
    const std::string timestamp = Timestamp();
    std::string nonce;
    for (int i = 0; i < WebSignature::NONCE_LENGTH; ++i) {
        nonce += WebSignature::NONCE_CHARACTERS[static_cast<std::size_t>(
            Platform::Random::Range(0, static_cast<int>(WebSignature::NONCE_CHARACTERS.size())))];
    }
    // The values signed here must be the very ones written to the body below, or the hash will not
    // match what the service computes from them.
    const std::string message = WebSignature::Message(timestamp, _domain, nonce, request.methodName);

    Args body = Args::object();
    body["hash"] = Platform::Crypto::ToHex(services.crypto->HmacSha256(_apiKey, message));
    body["domain_name"] = _domain;
    body["domain_time_stamp"] = timestamp;
    body["nonce"] = nonce;
    // Read at sending time, so a call queued behind a login goes out with the session id that the
    // login brought.
    body["sessid"] = _sessid;
    // Added last, so an argument named like one of the fields above would replace it.
    for (const auto& [name, value] : request.args.items()) {
        body[name] = value;
    }

    _wireRequest = services.http->Post(
        MethodUrl(request.methodName), JsonHeaders(), WebRequestBody::Write(body),
        [this, onReply = std::move(request.successDelegate),
         onError = std::move(request.failDelegate)](const Platform::HttpResponse& response) {
            // Must come before the delegate: reporting sends the next queued call, whose handle is
            // stored in the same member and would be wiped by a later reset.
            _wireRequest.reset();
            if (response.success) {
                onReply(response.body);
            } else {
                onError(response.error);
            }
        });
}

void WebManager::ReportSuccess() {
    // Saved first, since SendNext fills the slots with the next call's callbacks.
    Callback callback = std::move(_methodSuccessCallback);
    _methodSuccessCallback = nullptr;
    _methodFailureCallback = nullptr;
    _requestInProgress = false;
    // The next queued call goes on the wire before the caller hears back, so calls the callback
    // makes line up behind the ones already waiting.
    SendNext();
    Call(callback);
}

void WebManager::ReportFailure() {
    Callback callback = std::move(_methodFailureCallback);
    _methodSuccessCallback = nullptr;
    _methodFailureCallback = nullptr;
    _requestInProgress = false;
    // As after a success, the queue moves on before the caller is told; one failed call does not
    // hold back the rest.
    SendNext();
    Call(callback);
}

void WebManager::SendNext() {
    if (_requestInProgress || _requestQueue.empty()) {
        return;
    }
    Request next = std::move(_requestQueue.front());
    // Removed before sending, because a send that fails at once re-enters this method and must
    // find the following request at the front.
    _requestQueue.pop_front();
    Send(std::move(next));
}

std::string WebManager::MethodUrl(const std::string& methodName) const {
    return _url + WebSignature::MethodPath(methodName);
}

std::string WebManager::Timestamp() const {
    // The local clock reading counts as if it were UTC: the service expects exactly that.
    const Platform::LocalDateTime now = Platform::Engine::instance
                                            ? Platform::Engine::instance->time().localNow()
                                            : Platform::LocalDateTime::Now();
    const std::int64_t days =
        DaysFromCivil(now.year, static_cast<unsigned>(now.month), static_cast<unsigned>(now.day));
    // The day count is 64 bits wide, so the sum does not overflow. A local reading of 1970-01-02
    // 01:00:05 gives 86400 + 3600 + 5 = 90005.
    return std::to_string(days * 86400 + now.hour * 3600 + now.minute * 60 + now.second);
}

Platform::HttpHeaders WebManager::JsonHeaders() const {
    return {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
}
