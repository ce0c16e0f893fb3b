/*
 * Reads the normal and then the fast settings, stopping at the first that fails, and joins them in
 * one manager.
 */
#include "flow/SettingsLoader.h"

#include "core/SettingsReader.h"
#include "flow/Game.h"

std::unique_ptr<SettingsManager> SettingsLoader::Load(const std::string& assetDirectory, std::string& error) {
    std::optional<Settings> normal =
        SettingsReader::ReadFile(assetDirectory + "/settings/normal.json", error);
    if (!normal) {
        return nullptr;
    }
    std::optional<Settings> fast = SettingsReader::ReadFile(assetDirectory + "/settings/fast.json", error);
    if (!fast) {
        return nullptr;
    }
    // The callback looks up the game when called, so the manager can exist before the game does;
    // until then the difficulty is Normal.
    return std::make_unique<SettingsManager>(std::move(*normal), std::move(*fast), [] {
        return Game::instance ? Game::instance->session().difficulty() : GameDifficultyType::Normal;
    });
}
