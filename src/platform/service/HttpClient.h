#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

struct HttpResponse {
    // True only when the transfer finished and the status was below 400.
    bool success = false;
    // The HTTP status, or 0 when no reply arrived.
    int status = 0;
    std::string body;
    // Why the request failed, e.g. "HTTP/1.1 500 Internal Server Error" or "Timeout was reached".
    std::string error;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// HTTP for the web client. Nothing blocks: a request completes on the main thread, inside a later
// Poll(), through exactly one call of its completion (never from inside the call that started it).
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual RequestId Post(const std::string& url, const HttpHeaders& headers, std::string body,
                           Completion onComplete) = 0;

    // The address of the application's read-only data folder, without a trailing "/".
    virtual std::string dataFolderAddress() const = 0;
    // Reads a file below dataFolderAddress(); its text arrives as the response body.
    virtual RequestId ReadDataFile(const std::string& address, Completion onComplete) = 0;

    // Forgets a request: its completion is never called.
    virtual void Cancel(RequestId id) = 0;

    // Advances transfers and delivers the completions of those that ended. Called once per frame.
    virtual void Poll() = 0;
};

} // namespace Platform
