/*
 * Posts requests through the page and reads data files from the preloaded file system, with both
 * results going through the one _ready queue. Post keeps the completion in _inFlight until the
 * page calls ft_http_done, which finds the client by currentClient and lets Arrived move the entry
 * to _ready. A file is read at once, but its result is queued too, so completions run only inside
 * Poll. Cancel looks in both places and drops the completion uncalled.
 */
#include "platform/web/FetchHttpClient.h"

#include "platform/web/WebBindings.h"

#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

FetchHttpClient* currentClient = nullptr;

} // namespace

FetchHttpClient::FetchHttpClient(Options options) : _options(std::move(options)) {
    // ReadDataFile adds one slash of its own, so "/assets//" must become "/assets" for its prefix
    // to match. A lone "/" stays.
    while (_options.dataFolder.size() > 1 && _options.dataFolder.back() == '/') {
        _options.dataFolder.pop_back();
    }
    currentClient = this;
}

FetchHttpClient::~FetchHttpClient() {
    // Stops the page's work on open requests; their completions are dropped without a call.
    for (const auto& entry : _inFlight) {
        ft_http_cancel(static_cast<int>(entry.first));
    }
    // A client created later may have taken the place already, and it must stay.
    if (currentClient == this) {
        currentClient = nullptr;
    }
}

FetchHttpClient* FetchHttpClient::current() {
    return currentClient;
}

HttpClient::RequestId FetchHttpClient::Post(const std::string& url, const HttpHeaders& headers,
                                            std::string body, Completion onComplete) {
    const RequestId id = _nextId++;
    nlohmann::json names = nlohmann::json::object();
    for (const auto& [name, value] : headers) {
        names[name] = value;
    }
    // Stored before the page is called, so that an answer finds its completion whenever it comes.
    _inFlight.emplace(id, std::move(onComplete));
    // The header text is a temporary that dies with this statement, so its pointer is valid only
    // during the call. The body goes with its length and may hold zero bytes.
    ft_http_post(static_cast<int>(id), url.c_str(), names.dump().c_str(), body.data(),
                 static_cast<int>(body.size()), _options.timeoutMs,
                 static_cast<int>(_options.maxResponseBytes));
    return id;
}

HttpClient::RequestId FetchHttpClient::ReadDataFile(const std::string& address, Completion onComplete) {
    const RequestId id = _nextId++;
    HttpResponse response;
    const std::string prefix = _options.dataFolder + "/";
    // With the folder "/assets", "/assets/data/a.json" gives "data/a.json", while
    // "/assets2/a.json" does not match and gives an empty path, which is refused.
    const std::string relative = address.rfind(prefix, 0) == 0 ? address.substr(prefix.size()) : "";
    // Only ".." as a whole path part is refused; a name such as "a..b" passes.
    if (relative.empty() || relative == ".." || relative.rfind("../", 0) == 0 ||
        relative.find("/../") != std::string::npos || relative.ends_with("/..")) {
        response.error = "'" + address + "' is not in the data folder";
    } else if (std::ifstream in{address, std::ios::binary}) {
        std::ostringstream text;
        text << in.rdbuf();
        response.body = text.str();
        if (response.body.size() > _options.maxResponseBytes) {
            response.body.clear();
            response.error = "Response larger than " + std::to_string(_options.maxResponseBytes) + " bytes";
        } else {
            response.success = true;
            response.status = 200;
        }
    } else {
        response.error = "Cannot read '" + address + "'";
    }
    _ready.push_back({id, std::move(response), std::move(onComplete)});
    return id;
}

void FetchHttpClient::Cancel(RequestId id) {
    if (_inFlight.erase(id) > 0) {
        ft_http_cancel(static_cast<int>(id));
    }
    // The answer may have arrived already and be waiting for the next Poll.
    std::erase_if(_ready, [id](const Ready& ready) { return ready.id == id; });
}

void FetchHttpClient::Arrived(RequestId id, HttpResponse response) {
    const auto it = _inFlight.find(id);
    // The request was cancelled while its answer was on the way.
    if (it == _inFlight.end()) {
        return;
    }
    _ready.push_back({id, std::move(response), std::move(it->second)});
    _inFlight.erase(it);
}

void FetchHttpClient::Poll() {
    // Only what was ready when the poll began: completions may start requests, or cancel others.
    for (std::size_t count = _ready.size(); count > 0 && !_ready.empty(); --count) {
        // Taken out of the queue before its completion runs, because the completion may add to or
        // erase from _ready and so invalidate references into it.
        Ready entry = std::move(_ready.front());
        _ready.pop_front();
        if (entry.onComplete) {
            entry.onComplete(entry.response);
        }
    }
}

} // namespace Platform

// Takes ownership of `body` and frees it even when no client is left to receive the answer.
extern "C" EMSCRIPTEN_KEEPALIVE void ft_http_done(int id, int status, char* body, int length,
                                                  const char* error) {
    Platform::HttpResponse response;
    response.status = status;
    if (body != nullptr) {
        response.body.assign(body, static_cast<std::size_t>(length));
        std::free(body);
    }
    response.error = error != nullptr ? error : "";
    // Statuses 1 to 399 without an error text succeed, so 204 does and 404 or 0 does not. A
    // failure keeps its status and error but loses its body.
    response.success = response.error.empty() && status > 0 && status < 400;
    if (!response.success) {
        response.body.clear();
    }
    if (auto* client = Platform::FetchHttpClient::current()) {
        client->Arrived(static_cast<Platform::HttpClient::RequestId>(id), std::move(response));
    }
}
