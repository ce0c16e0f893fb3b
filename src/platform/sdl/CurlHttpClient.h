#pragma once

#include "platform/service/HttpClient.h"

#include <curl/curl.h>

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// HTTP over libcurl's multi interface: transfers advance inside Poll() and never block the frame.
// TLS certificates and host names are verified. A reply with a status of 400 or more, one larger than
// the size limit, or one not finished within the timeout is a failure with the reason in its error.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        // The read-only data folder (the asset folder), an absolute path.
        std::string dataFolder;
        long timeoutMs = 15000;
        long connectTimeoutMs = 10000;
        std::size_t maxResponseBytes = 8 * 1024 * 1024;
    };

    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Post(const std::string& url, const HttpHeaders& headers, std::string body,
                   Completion onComplete) override;
    std::string dataFolderAddress() const override;
    RequestId ReadDataFile(const std::string& address, Completion onComplete) override;
    void Cancel(RequestId id) override;
    void Poll() override;

    // Requests started whose completion has not been delivered yet.
    std::size_t pendingCount() const { return _transfers.size() + _ready.size(); }

private:
    struct Transfer;
    struct Ready {
        RequestId id;
        HttpResponse response;
        Completion onComplete;
    };

    void Finish(Transfer& transfer, CURLcode result);
    void Fail(RequestId id, std::string error, Completion onComplete);

    Options _options;
    CURLM* _multi = nullptr;
    RequestId _nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::deque<Ready> _ready;
};

} // namespace Platform
