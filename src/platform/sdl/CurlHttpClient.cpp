/*
 * Sends POST requests through libcurl and reads local files, reporting both the same way: as an
 * entry in _ready whose completion runs from Poll. A request stays in _transfers until Poll sees
 * it done; Finish then builds the response and moves it to _ready, while file reads and early
 * failures go there at once. A completion therefore never runs inside the call that started it,
 * and the caller has the id first. Nothing here takes a lock, so requests, Cancel and Poll belong
 * on one thread.
 */
#include "platform/sdl/CurlHttpClient.h"

#include "platform/service/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Platform {

// Holds what libcurl points into while a request runs. The body, header list and error buffer are
// not copied by libcurl, so this object has to outlive the transfer; its destructor also frees the
// handle and list when Post returns early.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string response;
    std::string statusLine;
    std::size_t limit = 0;
    bool oversized = false;
    char errorText[CURL_ERROR_SIZE] = {};
    Completion onComplete;

    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

namespace {

void InitialiseCurlOnce() {
    // The static makes the global initialisation run once however many clients are created; after
    // a failure each new client logs the error again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        Log::Error("HTTP: libcurl could not be initialised.");
    }
}

std::string OversizedText(std::size_t limit) {
    return "Response larger than " + std::to_string(limit) + " bytes";
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

CurlHttpClient::CurlHttpClient(Options options) : _options(std::move(options)) {
    if (!_options.dataFolder.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(_options.dataFolder, ec);
        // If the path cannot be made absolute, the folder stays as it was given.
        if (!ec) {
            _options.dataFolder = absolute.lexically_normal().string();
        }
    }
    // ReadDataFile adds its own slash, so "/data/" has to become "/data" for the prefix comparison
    // to match.
    while (_options.dataFolder.size() > 1 && _options.dataFolder.back() == '/') {
        _options.dataFolder.pop_back();
    }
    InitialiseCurlOnce();
    _multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before they are freed, and the multi handle goes last.
    // Completions still waiting are dropped without being called.
    for (auto& [id, transfer] : _transfers) {
        curl_multi_remove_handle(_multi, transfer->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

HttpClient::RequestId CurlHttpClient::Post(const std::string& url, const HttpHeaders& headers,
                                           std::string body, Completion onComplete) {
    const RequestId id = _nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->body = std::move(body);
    transfer->limit = _options.maxResponseBytes;
    transfer->onComplete = std::move(onComplete);
    for (const auto& [name, value] : headers) {
        // A line break would end this header and begin another, and a colon in the name would move
        // the split between name and value. One bad header fails the whole request before anything
        // is sent.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            Fail(id, "Header '" + name + "' is not a valid header line", std::move(transfer->onComplete));
            return id;
        }
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // No waiting for "100 Continue" on larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    transfer->easy = curl_easy_init();
    if (_multi == nullptr || transfer->easy == nullptr) {
        Fail(id, "HTTP is unavailable", std::move(transfer->onComplete));
        return id;
    }
    CURL* easy = transfer->easy;
    Transfer* raw = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size is given explicitly, so a body containing zero bytes is sent whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, raw->body.data());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, raw->headers);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, _options.timeoutMs);
    // Connecting cannot be allowed longer than the whole request: with a total of 3000 ms and a
    // connect limit of 10000 ms, 3000 is used.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(_options.connectTimeoutMs, _options.timeoutMs));
    // Keeps libcurl from using signals for its timeouts, as those would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Stops a reply whose announced length is already too large; the write callback counts the
    // bytes that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->errorText);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* t = static_cast<Transfer*>(user);
            const size_t bytes = size * count;
            // With a limit of 100 and 90 bytes held, a chunk of 20 is refused, while one of 10
            // still fits. Returning fewer bytes than were offered makes libcurl abort, and the
            // flag tells Finish why.
            if (t->response.size() + bytes > t->limit) {
                t->oversized = true;
                return 0;
            }
            t->response.append(data, bytes);
            return bytes;
        });
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(
        easy, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* t = static_cast<Transfer*>(user);
            const size_t bytes = size * count;
            const std::string line(data, bytes);
            // One request may receive several header blocks, such as an interim reply before the
            // real one. Each status line replaces the last, so the final one is kept.
            if (line.rfind("HTTP/", 0) == 0) {
                t->statusLine = Trimmed(line);
            }
            return bytes;
        });
    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
        Fail(id, "HTTP request could not be started", std::move(transfer->onComplete));
        return id;
    }
    // Only ownership moves into the map; the Transfer keeps its address, so the pointers given to
    // libcurl stay valid.
    _transfers.emplace(id, std::move(transfer));
    return id;
}

std::string CurlHttpClient::dataFolderAddress() const {
    return _options.dataFolder;
}

HttpClient::RequestId CurlHttpClient::ReadDataFile(const std::string& address, Completion onComplete) {
    const RequestId id = _nextId++;
    const std::string prefix = _options.dataFolder + "/";
    if (address.rfind(prefix, 0) != 0) {
        Fail(id, "'" + address + "' is not in the data folder", std::move(onComplete));
        return id;
    }
    const std::string relative = address.substr(prefix.size());
    // Refuses the folder itself and ".." as a path step. Under "/data", "/data/a/../b" is refused
    // even though it would stay inside, while "/data/a..b" passes because the dots are part of a
    // name.
    if (relative.empty() || relative == ".." || relative.rfind("../", 0) == 0 ||
        relative.find("/../") != std::string::npos || relative.ends_with("/..")) {
        Fail(id, "'" + address + "' is not in the data folder", std::move(onComplete));
        return id;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(address, ec);
    // Checked before reading, so a file over the limit is not loaded. A failure to get the size
    // stays in ec and is reported together with a failed open.
    if (!ec && size > _options.maxResponseBytes) {
        Fail(id, OversizedText(_options.maxResponseBytes), std::move(onComplete));
        return id;
    }
    std::ifstream file(address, std::ios::binary);
    if (ec || !file) {
        Fail(id, "Cannot read '" + address + "'", std::move(onComplete));
        return id;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        Fail(id, "Cannot read '" + address + "'", std::move(onComplete));
        return id;
    }
    HttpResponse response;
    response.success = true;
    // A file has no HTTP status; 200 lets callers handle it like a successful reply.
    response.status = 200;
    response.body = std::move(text);
    _ready.push_back({id, std::move(response), std::move(onComplete)});
    return id;
}

void CurlHttpClient::Cancel(RequestId id) {
    // An id is in flight, waiting in _ready, or unknown, and an unknown one changes nothing. The
    // completion of a cancelled request is not called.
    if (auto it = _transfers.find(id); it != _transfers.end()) {
        curl_multi_remove_handle(_multi, it->second->easy);
        _transfers.erase(it);
    }
    std::erase_if(_ready, [id](const Ready& ready) { return ready.id == id; });
}

void CurlHttpClient::Poll() {
    if (_multi != nullptr && !_transfers.empty()) {
        int running = 0;
        // Does the work that is possible right now and returns without waiting for the network.
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer != nullptr) {
                // The result is passed by value because Finish removes the handle, after which the
                // message may no longer be read.
                Finish(*transfer, message->data.result);
            }
        }
    }
    // Only what was ready before the first completion runs: requests started by a completion wait a frame.
    for (std::size_t count = _ready.size(); count > 0 && !_ready.empty(); --count) {
        // Taken out of the queue before the call, because the completion may itself start or
        // cancel requests and so change _ready.
        Ready ready = std::move(_ready.front());
        _ready.pop_front();
        if (ready.onComplete) {
            ready.onComplete(ready.response);
        }
    }
}

void CurlHttpClient::Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Tested first, since a reply cut off by the write callback also arrives here as a libcurl
    // error.
    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = OversizedText(transfer.limit);
    } else if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        if (transfer.errorText[0] != '\0') {
            response.error += std::string(": ") + transfer.errorText;
        }
    } else if (status >= 400) {
        // Prefers the server's own words, such as "HTTP/1.1 404 Not Found", over the bare number.
        response.error =
            transfer.statusLine.empty() ? "HTTP error " + std::to_string(status) : transfer.statusLine;
    } else {
        // Any finished reply below 400 counts as success. That includes a 302, as redirects are
        // not followed.
        response.success = true;
        response.body = std::move(transfer.response);
    }
    // The id and completion are taken out first, because the erase below destroys the transfer
    // they belong to.
    const RequestId id = transfer.id;
    Completion onComplete = std::move(transfer.onComplete);
    curl_multi_remove_handle(_multi, transfer.easy);
    _transfers.erase(id);
    _ready.push_back({id, std::move(response), std::move(onComplete)});
}

// Queues the failure instead of calling back, so callers meet early errors and network errors in
// the same place.
void CurlHttpClient::Fail(RequestId id, std::string error, Completion onComplete) {
    HttpResponse response;
    response.error = std::move(error);
    _ready.push_back({id, std::move(response), std::move(onComplete)});
}

} // namespace Platform
