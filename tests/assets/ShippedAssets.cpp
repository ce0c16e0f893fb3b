/*
 * Loads the shipped content and localization table on the first call to Get and keeps them for the
 * rest of the run. The static helpers read fixture lists and settings sets afresh on each call and
 * do not need that instance.
 */
#include "ShippedAssets.h"

#include "content/FolderReader.h"
#include "core/SettingsReader.h"
#include "platform/service/Log.h"

#include <fstream>
#include <utility>

ShippedAssets& ShippedAssets::Get() {
    static ShippedAssets assets;
    return assets;
}

// The initializers depend on the declaration order in the class: content must be built before
// contentError, which stores the result of loading it.
ShippedAssets::ShippedAssets()
    : content(FolderReader(FT_ASSET_DIR)), contentError(content.LoadAll()),
      localization(FolderReader(FT_ASSET_DIR), "") {
    std::vector<std::string> warnings;
    // Subscribed before LoadFile so that warnings logged during the load are caught. It is
    // declared after the vector its callback refers to, and so is destroyed first.
    auto subscription =
        Platform::Log::onMessage().Subscribe([&](Platform::LogLevel level, const std::string& text) {
            if (level == Platform::LogLevel::Warning) {
                warnings.push_back(text);
            }
        });
    localization.LoadFile(Lanthorn::Localization::LocalizationManager::DEFAULT_FILE);
    localizationWarnings = std::move(warnings);
}

std::vector<std::string> ShippedAssets::CatalogueList(const std::string& name) {
    std::ifstream stream(std::string(FT_FIXTURE_DIR) + "/catalogue/" + name);
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(stream, line)) {
        // Removing the carriage return first makes a blank line from a CRLF file count as empty.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            entries.push_back(line);
        }
    }
    return entries;
}

std::optional<Settings> ShippedAssets::SettingsSet(const std::string& name, std::string& error) {
    const std::string path = "settings/" + name + ".json";
    const std::optional<std::string> text = FolderReader(FT_ASSET_DIR)(path);
    if (!text) {
        error = path + ": the file cannot be read";
        return std::nullopt;
    }
    return SettingsReader::Read(*text, path, error);
}
