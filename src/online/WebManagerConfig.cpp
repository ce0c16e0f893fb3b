/*
 * Reads the web service settings from a JSON data file and derives the table of statistics from
 * them. LoadConfig fetches the text, ApplyConfig checks all of it before changing any member, and
 * BuildStats makes an unregistered entry for each defined statistic. It has to succeed before
 * Connect, which takes the service address and cookie name from here. Both share one request
 * handle and one pair of callbacks, so they exclude each other.
 */
#include "online/WebManager.h"

#include "online/WebReply.h"
#include "platform/service/HttpClient.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <cctype>

using Platform::Log;

namespace {

const char* const CONFIG_FILE = "WebConfig.json";

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// These words serve twice: they are sent to the service as the statType, and ParseType compares
// the configured types with them. Changing one changes both.
const char* TypeName(WebManager::StatDef::Type type) {
    switch (type) {
    case WebManager::StatDef::Type::Count:
        return "count";
    case WebManager::StatDef::Type::Enum:
        return "enum";
    case WebManager::StatDef::Type::Serializable:
        return "serializable";
    }
    // Reached only by a value outside the enumeration.
    return "count";
}

std::optional<WebManager::StatDef::Type> ParseType(const std::string& text) {
    // Case is ignored, so "Enum" and "ENUM" both match "enum"; a word that matches none gives no
    // type, and ApplyConfig then rejects the file.
    const std::string lower = Lower(text);
    for (const auto type : {WebManager::StatDef::Type::Count, WebManager::StatDef::Type::Enum,
                            WebManager::StatDef::Type::Serializable}) {
        if (lower == TypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace

void WebManager::LoadConfig(Callback onSuccess, Callback onFailure) {
    if (_connectRequest) {
        Log::Error("WebManager: a connection or configuration read is already under way!");
        // The refused call is only logged; its callbacks are dropped without being run.
        return;
    }
    _connectSuccessCallback = std::move(onSuccess);
    _connectFailureCallback = std::move(onFailure);
    auto* http = Platform::Services::current().http;
    if (http == nullptr) {
        Log::Error("Config failed to load: no HTTP client is installed.");
        ReportConfigOrConnect(false);
        return;
    }
    const std::string address = http->dataFolderAddress() + "/" + CONFIG_FILE;
    Log::Info("WebManager: Requesting config from " + address);
    _connectRequest = http->ReadDataFile(address, [this](const Platform::HttpResponse& response) {
        // Cleared first so that the success callback can call Connect at once, which refuses while
        // this handle is set.
        _connectRequest.reset();
        if (!response.success) {
            Log::Error("Config failed to load: " + response.error);
            ReportConfigOrConnect(false);
            return;
        }
        if (response.body.empty()) {
            // An empty file also marks the client disconnected and signs the user out. A failed
            // read or invalid contents leave that state alone.
            LoseConnection(WebReply::EMPTY_RESPONSE);
            ReportConfigOrConnect(false);
            return;
        }
        std::string error;
        if (!ApplyConfig(response.body, error)) {
            Log::Error(std::string("Config failed to load: ") + CONFIG_FILE + ": " + error);
            ReportConfigOrConnect(false);
            return;
        }
        ReportConfigOrConnect(true);
    });
}

bool WebManager::ApplyConfig(const std::string& text, std::string& error) {
    auto config = WebReply::Parse(text);
    if (!config || !config->is_object()) {
        error = "the file is not a JSON object";
        return false;
    }
    for (const char* member : {"domain", "cookie", "url"}) {
        if (!WebReply::Text(*config, member)) {
            error = std::string("member '") + member + "' is missing or not a text";
            return false;
        }
    }
    const auto* apiKey = WebReply::Find(*config, "apiKey");
    // The key may be absent, which only brings the warning further down, but a key of another type
    // rejects the file.
    if (apiKey != nullptr && !apiKey->is_string()) {
        error = "member 'apiKey' is not a text";
        return false;
    }
    // Collected apart from the member list, so that a bad entry leaves the current statistics
    // untouched. A file without stats gives an empty list.
    std::vector<StatDef> definitions;
    if (const auto* stats = WebReply::Find(*config, "stats")) {
        if (!stats->is_array()) {
            error = "member 'stats' is not a list";
            return false;
        }
        for (std::size_t i = 0; i < stats->size(); ++i) {
            const auto name = WebReply::Text((*stats)[i], "name");
            const auto typeText = WebReply::Text((*stats)[i], "type");
            const auto type = typeText ? ParseType(*typeText) : std::nullopt;
            if (!name || name->empty() || !type) {
                // The entry number counts from 0.
                error = "stats entry " + std::to_string(i) +
                        " needs a 'name' and a 'type' of Count, Enum or Serializable";
                return false;
            }
            definitions.push_back({*name, *type});
        }
    }

    // The key signs every request; it never reaches the log.
    WebReply::Json shown = *config;
    // The replacement is made in a copy, since the real key is still to be read from the parsed
    // file.
    if (shown.contains("apiKey")) {
        shown["apiKey"] = "(hidden)";
    }
    Log::Info("WebManager: LoadConfig Success!" + shown.dump());

    // The three values can be dereferenced without a test because the loop above has found each of
    // them to be a text.
    _domain = *WebReply::Text(*config, "domain");
    _cookie = *WebReply::Text(*config, "cookie");
    _url = *WebReply::Text(*config, "url");
    _apiKey = apiKey != nullptr ? apiKey->get<std::string>() : std::string();
    if (_apiKey.empty()) {
        Log::Warning(std::string("WebManager: ") + CONFIG_FILE +
                     " sets no apiKey, so the service will refuse signed calls.");
    }
    // Rebuilding drops registered ids and pending values, so it happens only on a real change. The
    // comparison includes order: the same statistics listed differently count as changed.
    if (definitions != _statDefinitions) {
        _statDefinitions = std::move(definitions);
        BuildStats();
    }
    return true;
}

void WebManager::BuildStats() {
    _stats.clear();
    _commitStats.clear();
    // The ids start at "-1" again, so RegisterStats must succeed before SetStat accepts values.
    _areStatsRegistered = false;
    for (const auto& definition : _statDefinitions) {
        // Definitions with the same name share one entry, and the last one decides its type.
        _stats[definition.name] = Stat{definition.name, TypeName(definition.type), "-1"};
    }
}
