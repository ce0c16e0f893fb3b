#pragma once

#include <string>
#include <string_view>

// What both ends of a web service call agree on: the signed message, the nonce's alphabet and the
// path a method is posted to.
struct WebSignature {
    static constexpr std::string_view NONCE_CHARACTERS =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    static constexpr int NONCE_LENGTH = 6;

    // timestamp + ";" + domain + ";" + nonce + ";" + the dotted method name.
    static std::string Message(std::string_view timestamp, std::string_view domain, std::string_view nonce,
                               std::string_view methodName);
    // "tracking.saveState" is posted to "tracking/saveState".
    static std::string MethodPath(std::string_view methodName);
    // The dotted method name of a path, the inverse of MethodPath.
    static std::string MethodName(std::string_view path);
};
