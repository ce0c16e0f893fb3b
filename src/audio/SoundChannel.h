#pragma once

namespace Lanthorn::Audio {

enum class SoundChannel { SFX = 0, BG = 1, VOICE = 2, TEST = 3 };

constexpr int SOUND_CHANNEL_COUNT = 4;

// The fade state of a voice.
enum class SoundMetaState { FADE_IN_ALIVE = 0, FADE_OUT_ALIVE = 1, FADE_OUT_DEAD = 2, ALIVE = 3, DEAD = 4 };

} // namespace Lanthorn::Audio
