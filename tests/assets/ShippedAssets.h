#pragma once

#include "content/ContentManager.h"
#include "content/LocalizationManager.h"

#include "core/Settings.h"

#include <optional>
#include <string>
#include <vector>

// The shipped content and localization table, loaded once for the whole suite from the build's asset
// folder, and the lists and settings the checks compare them with.
class ShippedAssets {
public:
    static ShippedAssets& Get();

    ContentManager content;
    std::optional<ContentError> contentError;
    Lanthorn::Localization::LocalizationManager localization;
    std::vector<std::string> localizationWarnings;

    // The entries of a list in tests/fixtures/catalogue (comment lines dropped).
    static std::vector<std::string> CatalogueList(const std::string& name);
    // A settings set of the asset folder ("normal", "fast"); none, with `error` set, when it cannot be read.
    static std::optional<Settings> SettingsSet(const std::string& name, std::string& error);

private:
    ShippedAssets();
};
