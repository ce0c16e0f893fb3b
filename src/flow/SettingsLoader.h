#pragma once

#include "core/SettingsManager.h"

#include <memory>
#include <string>

// Makes the settings manager at start-up from the two authored sets.
class SettingsLoader {
public:
    // Reads <assetDirectory>/settings/normal.json and fast.json. The manager's active set follows the
    // difficulty of Game::instance's session. On failure returns null and sets `error` to a message
    // naming the file, the field and the problem.
    static std::unique_ptr<SettingsManager> Load(const std::string& assetDirectory, std::string& error);
};
