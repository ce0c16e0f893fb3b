#pragma once

#include "flow/TimeLimit.h"
#include "platform/event/Event.h"

#include <optional>

namespace Platform {
class PreferenceStore;
}

// What the settings view offers, with the values a first start has.
struct PreferenceValues {
    float musicVolume = 1;
    float effectsVolume = 1;
    bool muted = false;
    bool fullscreen = false;
    // 100, 125 or 150.
    int textSize = 100;
    bool reducedMotion = false;
    TimeLimit timeLimit = TimeLimit::Standard;

    bool operator==(const PreferenceValues&) const = default;
};

// Values a scripted run sets for itself alone; the store keeps what the player chose.
struct PreferenceOverrides {
    std::optional<bool> fullscreen;
    std::optional<int> textSize;
    std::optional<bool> reducedMotion;
    std::optional<TimeLimit> timeLimit;
};

// The player's settings: read from the preference store at start-up, written back on each change,
// and applied to the sound channels, the window, the animations and the year's clock.
class PlayerPreferences {
public:
    static constexpr const char* MUSIC_VOLUME_KEY = "settings.musicVolume";
    static constexpr const char* EFFECTS_VOLUME_KEY = "settings.effectsVolume";
    static constexpr const char* MUTED_KEY = "settings.muted";
    static constexpr const char* FULLSCREEN_KEY = "settings.fullscreen";
    static constexpr const char* TEXT_SIZE_KEY = "settings.textSize";
    static constexpr const char* REDUCED_MOTION_KEY = "settings.reducedMotion";
    static constexpr const char* TIME_LIMIT_KEY = "settings.timeLimit";

    static bool IsTextSize(int percent) { return percent == 100 || percent == 125 || percent == 150; }

    inline static PlayerPreferences* instance = nullptr;

    PlayerPreferences();
    ~PlayerPreferences();
    PlayerPreferences(const PlayerPreferences&) = delete;
    PlayerPreferences& operator=(const PlayerPreferences&) = delete;

    // A key the store lacks keeps its default; a value it cannot read is logged with its key and
    // keeps its default too. Reduced motion defaults to what the system asks for.
    void Load(const Platform::PreferenceStore* store, bool systemReducedMotion);
    void Override(const PreferenceOverrides& overrides);
    const PreferenceValues& values() const { return _values; }

    // Each stores the value (when there is a store) and applies it.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMuted(bool muted);
    void SetFullscreen(bool fullscreen);
    void SetTextSize(int percent);
    void SetReducedMotion(bool reduced);
    void SetTimeLimit(TimeLimit limit);

    // Pushes every value to where it takes effect; the start-up calls it once the game exists.
    void Apply() const;

    Platform::Event<const PreferenceValues&> onChanged;

private:
    void Store(const char* key, const std::string& value) const;
    void ApplyVolumes() const;
    void Changed();

    PreferenceValues _values;
};
