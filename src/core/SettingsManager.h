#pragma once

#include "core/Enumerations.h"
#include "core/Settings.h"

#include <functional>

// Hands out the settings set of the running session's difficulty. The difficulty is asked for on
// every read, so a change of difficulty switches every rule at once.
class SettingsManager {
public:
    using DifficultySource = std::function<GameDifficultyType()>;

    // An empty source always selects the normal set.
    SettingsManager(Settings normal, Settings hard, DifficultySource difficulty);
    ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    inline static SettingsManager* instance = nullptr;

    const Settings& settings() const;
    const Settings& normalSettings() const { return _normal; }
    const Settings& hardSettings() const { return _hard; }

private:
    Settings _normal;
    Settings _hard;
    DifficultySource _difficulty;
};
