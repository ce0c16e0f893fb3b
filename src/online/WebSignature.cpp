/*
 * Joins the parts of the message to be signed and converts method names between dotted and slashed
 * form, as plain text operations that do not check their input.
 */
#include "online/WebSignature.h"

#include <algorithm>

std::string WebSignature::Message(std::string_view timestamp, std::string_view domain, std::string_view nonce,
                                  std::string_view methodName) {
    std::string message;
    // The 3 counts the separators.
    message.reserve(timestamp.size() + domain.size() + nonce.size() + methodName.size() + 3);
    message.append(timestamp).append(";").append(domain).append(";").append(nonce).append(";");
    message.append(methodName);
    return message;
}

std::string WebSignature::MethodPath(std::string_view methodName) {
    std::string path(methodName);
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

std::string WebSignature::MethodName(std::string_view path) {
    std::string name(path);
    // Replaces each slash, so a leading one becomes a leading dot.
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}
