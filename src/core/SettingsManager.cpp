/*
 * Selects between two settings sets, with any difficulty but Normal giving the hard one, and
 * publishes the latest manager built as instance.
 */
#include "core/SettingsManager.h"

#include <utility>

SettingsManager::SettingsManager(Settings normal, Settings hard, DifficultySource difficulty)
    : _normal(std::move(normal)), _hard(std::move(hard)), _difficulty(std::move(difficulty)) {
    instance = this;
}

SettingsManager::~SettingsManager() {
    // An older manager must not clear a newer one's registration.
    if (instance == this) {
        instance = nullptr;
    }
}

const Settings& SettingsManager::settings() const {
    if (_difficulty && _difficulty() != GameDifficultyType::Normal) {
        return _hard;
    }
    return _normal;
}
