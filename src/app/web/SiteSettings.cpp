/*
 * Overrides the web service address in WebConfig.json when the page supplies one. The whole file
 * is read, parsed, given the new url and written back, with its other keys kept in their order.
 * WebMain calls this before it builds GameStartup.
 */
#include "app/web/SiteSettings.h"

#include "platform/service/JsonText.h"
#include "platform/service/Log.h"
#include "platform/web/WebBindings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace SiteSettings {

bool ApplyServiceAddress(const std::string& assetDir) {
    const std::unique_ptr<char, decltype(&std::free)> address(ft_page_service_address(), &std::free);
    if (!address) {
        return true;
    }
    const std::string file = assetDir + "/WebConfig.json";
    std::ifstream in(file);
    const bool opened = static_cast<bool>(in);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string problem;
    // Parsed within the depth limit, since the whole file is written back.
    nlohmann::ordered_json config =
        Platform::JsonText::Parse<nlohmann::ordered_json>(text, problem).value_or(nullptr);
    // An unreadable file, a parse failure (held as null) and valid JSON of another kind, such as
    // [1], all stop here, before the output stream truncates the file.
    if (!opened || !config.is_object()) {
        Platform::Log::Error("Site settings: " + file + " is not a JSON object; the service address stays.");
        return false;
    }
    config["url"] = std::string(address.get());
    std::ofstream out(file, std::ios::trunc);
    out << config.dump(2);
    if (!out) {
        Platform::Log::Error("Site settings: cannot write " + file + ".");
        return false;
    }
    Platform::Log::Info("Site settings: the web service is " + std::string(address.get()));
    return true;
}

} // namespace SiteSettings
