/*
 * Builds and tears down a whole game for a test in an order its parts rely on. Log capture and the
 * silent clip loader come first, then the engine, game, aide, content, localization and settings,
 * and last a session reset with a save and reload. Seconds and RunUntil both advance time through
 * Frames.
 */
#include "FlowWorld.h"

#include "flow/SettingsLoader.h"
#include "platform/service/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives nullopt, while an empty file gives an empty string.
std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream stream(std::string(FT_ASSET_DIR) + "/" + path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

Platform::AudioClipPtr Silence() {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->sampleRate = 22050;
    clip->channels = 1;
    // One minute of mono silence.
    clip->samples.assign(22050 * 60, 0.0f);
    return clip;
}

} // namespace

FlowWorld::FlowWorld(std::function<void(Settings&, Settings&)> adjust) {
    Platform::Log::SetPrintToStandardError(false);
    // Levels other than Error land in infos. The subscription is the last member declared, so it
    // is destroyed before the lists it writes to.
    _log = Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& message) {
        (level == Platform::LogLevel::Error ? errors : infos).push_back(message);
    });
    Lanthorn::Audio::SoundManager::configuration.directory = "Sounds/";
    const auto clip = Silence();
    Lanthorn::Audio::SoundManager::SetClipLoader(
        [clip](const std::string&, const std::string&) { return clip; });
    engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{nullptr, FT_ASSET_DIR, 0.1f});
    game = std::make_unique<Game>();
    aide = std::make_unique<HeadlessAide>(*game);
    // The game gets a plain pointer; the destructor resets the game first, while the aide still
    // exists.
    game->setAide(aide.get());
    content = std::make_unique<ContentManager>(ReadAsset);
    EXPECT_FALSE(content->LoadAll().has_value());
    localization = std::make_unique<Lanthorn::Localization::LocalizationManager>(ReadAsset);
    std::string error;
    auto loaded = SettingsLoader::Load(FT_ASSET_DIR, error);
    EXPECT_TRUE(loaded) << error;
    Settings normal = loaded->normalSettings();
    Settings fast = loaded->hardSettings();
    if (adjust) {
        adjust(normal, fast);
    }
    // The difficulty is looked up through the game at each call, so the game must exist whenever
    // it is asked for.
    settingsManager = std::make_unique<SettingsManager>(std::move(normal), std::move(fast),
                                                        [this] { return game->session().difficulty(); });
    game->session().Reset();
    // A first save adds the id-list keys to the document; reloading binds the states to the final shape.
    game->session().Load(game->session().Save());
}

FlowWorld::~FlowWorld() {
    // A test may have reset the game already; a second reset does nothing. The static sound
    // settings below are put back because they would carry over into the next test.
    game.reset();
    Lanthorn::Audio::SoundManager::Destroy();
    Lanthorn::Audio::SoundManager::SetClipLoader(nullptr);
    Lanthorn::Audio::SoundManager::configuration = {};
    engine.reset();
    Platform::Log::SetPrintToStandardError(true);
}

void FlowWorld::Frames(int count, float step) {
    for (int i = 0; i < count; ++i) {
        game->Tick(step);
        engine->Tick(step);
    }
}

void FlowWorld::Seconds(float seconds, float step) {
    // Adding a half rounds to the nearest frame, so an inexact quotient just under 19 for 1.9
    // seconds still gives 19 frames.
    Frames(static_cast<int>(seconds / step + 0.5f), step);
}

bool FlowWorld::RunUntil(const std::function<bool()>& condition, float maxSeconds, float step) {
    for (float elapsed = 0; elapsed < maxSeconds; elapsed += step) {
        if (condition()) {
            return true;
        }
        Frames(1, step);
    }
    // The loop checks before each step, so the state after the last step is checked here.
    return condition();
}
