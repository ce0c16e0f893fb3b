/*
 * Keeps the player's settings in one set of values, fills it from the preference store and pushes
 * it to sound, window, text scale, animations and the game. Load comes first, Override may then
 * replace some values for this run, and Apply makes them take effect. A setter changes its value,
 * stores that one key, applies and then raises onChanged, so listeners hear of a change already in
 * force. Load and Override neither apply nor notify.
 */
#include "flow/PlayerPreferences.h"

#include "audio/SoundManager.h"
#include "flow/Game.h"
#include "platform/anim/ReducedMotion.h"
#include "platform/input/Window.h"
#include "platform/scene/Engine.h"
#include "platform/service/Log.h"
#include "platform/service/PreferenceStore.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundManager;

namespace {

std::optional<int> ReadInteger(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "75" is read, while "75%", " 75", an empty text and a value
    // too large for int are refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ReadSwitch(const std::string& text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    return std::nullopt;
}

std::string SwitchText(bool on) {
    return on ? "on" : "off";
}

// Volumes are kept as whole percents, so that the store holds no locale-dependent decimals.
std::string VolumeText(float volume) {
    // Rounding keeps the nearest percent: 0.346 is stored as "35", where cutting off would give
    // 34. The next Load then yields 0.35, so finer steps do not survive a restart.
    return std::to_string(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100)));
}

void Unreadable(const char* key, const std::string& value) {
    Platform::Log::Warning(std::string("Settings: the stored value '") + value + "' of " + key +
                           " is not one the game knows; the default is used");
}

} // namespace

PlayerPreferences::PlayerPreferences() {
    instance = this;
}

PlayerPreferences::~PlayerPreferences() {
    // A newer object may have taken over the instance pointer, and destroying the older one must
    // not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayerPreferences::Load(const Platform::PreferenceStore* store, bool systemReducedMotion) {
    // Starting from fresh defaults means a second Load keeps nothing of the first, overrides
    // included. The system's wish for reduced motion is set before reading, so a stored choice can
    // replace it.
    _values = PreferenceValues{};
    _values.reducedMotion = systemReducedMotion;
    if (store == nullptr) {
        return;
    }
    // A missing key is silent, since a first start has none. The parser returns an empty optional
    // for text it refuses, and assign runs only for an accepted value, so a bad entry cannot
    // disturb the default.
    const auto read = [store](const char* key, auto parse, auto assign) {
        const std::optional<std::string> text = store->Get(key);
        if (!text) {
            return;
        }
        if (const auto value = parse(*text)) {
            assign(*value);
        } else {
            Unreadable(key, *text);
        }
    };
    // Turns "75" into 0.75. Numbers outside 0 to 100, such as "101", are refused rather than
    // clamped and so get logged.
    const auto volume = [](const std::string& text) -> std::optional<float> {
        const std::optional<int> percent = ReadInteger(text);
        if (!percent || *percent < 0 || *percent > 100) {
            return std::nullopt;
        }
        return static_cast<float>(*percent) / 100.0f;
    };
    const auto textSize = [](const std::string& text) -> std::optional<int> {
        const std::optional<int> percent = ReadInteger(text);
        return percent && IsTextSize(*percent) ? percent : std::nullopt;
    };
    read(MUSIC_VOLUME_KEY, volume, [this](float value) { _values.musicVolume = value; });
    read(EFFECTS_VOLUME_KEY, volume, [this](float value) { _values.effectsVolume = value; });
    read(MUTED_KEY, ReadSwitch, [this](bool value) { _values.muted = value; });
    read(FULLSCREEN_KEY, ReadSwitch, [this](bool value) { _values.fullscreen = value; });
    read(TEXT_SIZE_KEY, textSize, [this](int value) { _values.textSize = value; });
    read(REDUCED_MOTION_KEY, ReadSwitch, [this](bool value) { _values.reducedMotion = value; });
    read(
        TIME_LIMIT_KEY, [](const std::string& text) { return ParseTimeLimit(text); },
        [this](TimeLimit value) { _values.timeLimit = value; });
}

// Call after Load, which would wipe these values. Nothing is written here, and since setters store
// only their own key, an override does not reach the store through a change to another setting. A
// text size that is not offered is ignored without a log entry.
void PlayerPreferences::Override(const PreferenceOverrides& overrides) {
    _values.fullscreen = overrides.fullscreen.value_or(_values.fullscreen);
    if (overrides.textSize && IsTextSize(*overrides.textSize)) {
        _values.textSize = *overrides.textSize;
    }
    _values.reducedMotion = overrides.reducedMotion.value_or(_values.reducedMotion);
    _values.timeLimit = overrides.timeLimit.value_or(_values.timeLimit);
}

void PlayerPreferences::Store(const char* key, const std::string& value) const {
    Platform::PreferenceStore* store = Platform::Services::current().preferences;
    if (store == nullptr) {
        return;
    }
    // Flush runs only if Set succeeded. A failure is just logged: the new value stays in use for
    // this run but may be gone at the next start.
    if (!store->Set(key, value) || !store->Flush()) {
        Platform::Log::Warning(std::string("Settings: ") + key + " could not be kept for the next start");
    }
}

void PlayerPreferences::Changed() {
    onChanged.Raise(_values);
}

void PlayerPreferences::SetMusicVolume(float volume) {
    // Clamped before use, so the stored percent, the sound level and the value listeners receive
    // agree.
    _values.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Store(MUSIC_VOLUME_KEY, VolumeText(_values.musicVolume));
    ApplyVolumes();
    Changed();
}

void PlayerPreferences::SetEffectsVolume(float volume) {
    _values.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Store(EFFECTS_VOLUME_KEY, VolumeText(_values.effectsVolume));
    ApplyVolumes();
    Changed();
}

void PlayerPreferences::SetMuted(bool muted) {
    _values.muted = muted;
    Store(MUTED_KEY, SwitchText(muted));
    // The full Apply is needed rather than ApplyVolumes, because the game session keeps its own
    // muted flag and is brought in line there.
    Apply();
    Changed();
}

void PlayerPreferences::SetFullscreen(bool fullscreen) {
    _values.fullscreen = fullscreen;
    Store(FULLSCREEN_KEY, SwitchText(fullscreen));
    Apply();
    Changed();
}

void PlayerPreferences::SetTextSize(int percent) {
    // An unsupported size is dropped before anything changes, so there is no write and no
    // notification.
    if (!IsTextSize(percent)) {
        return;
    }
    _values.textSize = percent;
    Store(TEXT_SIZE_KEY, std::to_string(percent));
    Apply();
    Changed();
}

void PlayerPreferences::SetReducedMotion(bool reduced) {
    _values.reducedMotion = reduced;
    Store(REDUCED_MOTION_KEY, SwitchText(reduced));
    Apply();
    Changed();
}

void PlayerPreferences::SetTimeLimit(TimeLimit limit) {
    _values.timeLimit = limit;
    Store(TIME_LIMIT_KEY, std::string(TimeLimitName(limit)));
    Apply();
    Changed();
}

void PlayerPreferences::ApplyVolumes() const {
    // Muting sends zero but keeps the chosen volumes, so unmuting brings them back. Voices follow
    // the effects volume.
    const float music = _values.muted ? 0 : _values.musicVolume;
    const float effects = _values.muted ? 0 : _values.effectsVolume;
    SoundManager::SetPlayerLevel(SoundChannel::BG, music);
    SoundManager::SetPlayerLevel(SoundChannel::SFX, effects);
    SoundManager::SetPlayerLevel(SoundChannel::VOICE, effects);
}

void PlayerPreferences::Apply() const {
    ApplyVolumes();
    Platform::ReducedMotion::set(_values.reducedMotion);
    // The engine, its window and the game may each be absent; what is missing is skipped, and a
    // later Apply has to reach it.
    if (Platform::Engine::instance != nullptr) {
        Platform::Engine::instance->setTextScale(static_cast<float>(_values.textSize) / 100.0f);
        // The window is switched only when its state differs, so changing an unrelated setting
        // does not set the screen mode again.
        if (Platform::Window* window = Platform::Engine::instance->window();
            window != nullptr && window->fullscreen() != _values.fullscreen) {
            window->SetFullscreen(_values.fullscreen);
        }
    }
    if (Game::instance != nullptr) {
        // This can end the turn on the spot, if an untimed year is waiting and the limit is now a
        // timed one. Repeating the same limit has no such effect.
        Game::instance->setTimeLimit(_values.timeLimit);
        if (Game::instance->session().muted() != _values.muted) {
            Game::instance->session().setMuted(_values.muted);
        }
    }
}
