/*
 * Speaks to the service as the game does: it signs a request, posts it and hands back status and
 * body. Login first asks Connect for a session, then sends the credentials under it and returns
 * the session id from the reply, which later calls pass on. The signing time stays as it was at
 * construction until the caller sets now.
 */
#include "support/SignedCall.h"

#include "classroom/Secrets.h"
#include "classroom/ServiceSetup.h"
#include "online/WebRequestBody.h"
#include "online/WebSignature.h"

#include <httplib.h>

#include <atomic>

SignedCall::Json SignedCall::Result::json() const {
    // Text that is not JSON gives a discarded value instead of an exception, so callers can test
    // it with is_object.
    return Json::parse(body, nullptr, false);
}

std::string SignedCall::Result::error() const {
    const Json parsed = json();
    return parsed.is_object() && parsed.contains("error") ? parsed["error"].get<std::string>()
                                                          : std::string();
}

SignedCall::SignedCall(std::string url, std::string apiKey, std::string domain)
    : now(Classroom::ServiceSetup::LocalClock()), _url(std::move(url)), _apiKey(std::move(apiKey)),
      _domain(std::move(domain)) {}

std::string SignedCall::FreshNonce() const {
    // Shared by all instances and threads, so two calls in one process do not draw the same
    // number.
    static std::atomic<int> counter{0};
    std::string nonce;
    int value = counter++;
    for (int i = 0; i < WebSignature::NONCE_LENGTH; ++i) {
        // Writes the number in base 62, lowest digit first: 63 becomes digits 1 and 1, and the
        // remaining places get digit 0.
        nonce += WebSignature::NONCE_CHARACTERS[static_cast<std::size_t>(value % 62)];
        value /= 62;
    }
    return nonce;
}

SignedCall::Json SignedCall::Body(const std::string& method, const std::string& sessid, const Json& args,
                                  std::int64_t timestamp, const std::string& nonce) const {
    const std::string time = std::to_string(timestamp);
    Json body = Json::object();
    body["hash"] =
        Classroom::Secrets::HmacSha256Hex(_apiKey, WebSignature::Message(time, _domain, nonce, method));
    body["domain_name"] = _domain;
    body["domain_time_stamp"] = time;
    body["nonce"] = nonce;
    body["sessid"] = sessid;
    // Added last, so an argument named like one of the fields above replaces it.
    for (const auto& [name, value] : args.items()) {
        body[name] = value;
    }
    return body;
}

SignedCall::Result SignedCall::Post(const std::string& method, const std::string& body) const {
    httplib::Client client(_url.substr(0, _url.size() - 1));
    client.set_read_timeout(10, 0);
    if (!caCertificate.empty()) {
        client.set_ca_cert_path(caCertificate.c_str());
        client.enable_server_certificate_verification(true);
    }
    const auto reply = client.Post(("/" + WebSignature::MethodPath(method)).c_str(),
                                   {{"Accept", "application/json"}}, body, "application/json");
    if (!reply) {
        // Status 0 means that no HTTP answer came, and the body then holds the client's error
        // text.
        return Result{0, httplib::to_string(reply.error())};
    }
    return Result{reply->status, reply->body};
}

SignedCall::Result SignedCall::Call(const std::string& method, const std::string& sessid,
                                    const Json& args) const {
    return Post(method, WebRequestBody::Write(Body(method, sessid, args, now, FreshNonce())));
}

std::string SignedCall::Connect() {
    httplib::Client client(_url.substr(0, _url.size() - 1));
    if (!caCertificate.empty()) {
        client.set_ca_cert_path(caCertificate.c_str());
        client.enable_server_certificate_verification(true);
    }
    // The body is a single zero byte. It is built by length, as the literal "\\0" would turn into
    // an empty string.
    const auto reply = client.Post("/system/connect", std::string(1, '\0'), "application/json");
    return reply ? Json::parse(reply->body)["sessid"].get<std::string>() : std::string();
}

std::string SignedCall::Login(const std::string& username, const std::string& password, int* uid) {
    const Result result = Call("user.login", Connect(), Json{{"username", username}, {"password", password}});
    const Json reply = result.json();
    // A refused login gives an empty string and leaves uid untouched.
    if (result.status != 200 || !reply.is_object()) {
        return {};
    }
    if (uid != nullptr) {
        *uid = reply["user"]["uid"].get<int>();
    }
    return reply["sessid"].get<std::string>();
}
