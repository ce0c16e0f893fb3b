#pragma once

#include "audio/SoundManager.h"
#include "console/HeadlessAide.h"
#include "content/ContentManager.h"
#include "content/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "flow/Game.h"
#include "platform/scene/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The shipped content, localization and settings around a fresh game on an engine without a window;
// sounds are silent clips on the null audio device; the automatic player answers the aide. Frames
// advance the game and the engine together.
class FlowWorld {
public:
    // `adjust` may change the settings sets before the game reads them.
    explicit FlowWorld(std::function<void(Settings& normal, Settings& fast)> adjust = {});
    ~FlowWorld();

    void Frames(int count, float step = 0.1f);
    void Seconds(float seconds, float step = 0.1f);
    // Frames until the condition holds, at most `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds, float step = 0.1f);

    GameSession& session() { return game->session(); }
    const std::vector<std::string>& shown() { return aide->shown(); }
    const Settings& settings() const { return Game::settings(); }
    // Log lines of the given level written since the world was made.
    std::vector<std::string> errors;
    std::vector<std::string> infos;

    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<ContentManager> content;
    std::unique_ptr<Lanthorn::Localization::LocalizationManager> localization;
    std::unique_ptr<SettingsManager> settingsManager;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessAide> aide;

private:
    Platform::Subscription _log;
};
