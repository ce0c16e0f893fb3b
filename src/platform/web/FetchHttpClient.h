#pragma once

#include "platform/service/HttpClient.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>

namespace Platform {

// HTTP through the browser's fetch, with the desktop client's timeout and size limit. Replies arrive
// between frames and are handed to their completions in the next Poll(). Data files are read from the
// asset folder the page preloaded.
class FetchHttpClient final : public HttpClient {
public:
    struct Options {
        // The preloaded asset folder, e.g. "/assets".
        std::string dataFolder;
        int timeoutMs = 15000;
        std::size_t maxResponseBytes = 8 * 1024 * 1024;
    };

    explicit FetchHttpClient(Options options);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    static FetchHttpClient* current();

    RequestId Post(const std::string& url, const HttpHeaders& headers, std::string body,
                   Completion onComplete) override;
    std::string dataFolderAddress() const override { return _options.dataFolder; }
    RequestId ReadDataFile(const std::string& address, Completion onComplete) override;
    void Cancel(RequestId id) override;
    void Poll() override;

    // The page's answer to a request (js/http.js).
    void Arrived(RequestId id, HttpResponse response);

private:
    struct Ready {
        RequestId id;
        HttpResponse response;
        Completion onComplete;
    };

    Options _options;
    RequestId _nextId = 1;
    std::map<RequestId, Completion> _inFlight;
    std::deque<Ready> _ready;
};

} // namespace Platform
