#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Raw calls to the service as the game makes them, with every part of the signature under the
// test's control, for the calls the service must refuse.
class SignedCall {
public:
    using Json = nlohmann::ordered_json;

    struct Result {
        int status = 0;
        std::string body;
        Json json() const;
        std::string error() const;
    };

    SignedCall(std::string url, std::string apiKey, std::string domain);

    // A session id from system/connect, and one signed in as `username`.
    std::string Connect();
    std::string Login(const std::string& username, const std::string& password, int* uid = nullptr);

    // The signed body of a method call, with the members the game puts first.
    Json Body(const std::string& method, const std::string& sessid, const Json& args, std::int64_t timestamp,
              const std::string& nonce) const;
    Result Post(const std::string& method, const std::string& body) const;
    // Signed now, with a fresh nonce.
    Result Call(const std::string& method, const std::string& sessid, const Json& args) const;
    std::string FreshNonce() const;

    std::int64_t now = 0;
    // For HTTPS: the certificate the service must present.
    std::string caCertificate;

private:
    std::string _url;
    std::string _apiKey;
    std::string _domain;
};
