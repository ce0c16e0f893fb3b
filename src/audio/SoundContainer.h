#pragma once

#include "audio/SoundChannel.h"
#include "platform/audio/AudioVoice.h"
#include "platform/scene/NodeRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lanthorn::Audio {

// One pooled voice and what the manager knows about it. Owned by the manager, never by callers.
struct SoundContainer {
    static constexpr const char* POOLED_NAME = "[ POOLED ]";

    SoundChannel channel = SoundChannel::SFX;
    std::unique_ptr<Platform::AudioVoice> audioSource;
    std::string soundName;
    SoundMetaState state = SoundMetaState::DEAD;
    // A scene node whose position the voice follows, or none.
    Platform::NodeRef track;
    bool persistent = false;
    // Seconds per full-scale volume change during a fade; 0 changes at once.
    float fadeScalar = 0.0f;
    bool paused = false;
    float volumeOverride = 1.0f;
    bool overrideVolume = false;
    std::vector<std::function<void()>> onCompleted;
    // The voice's own name: the sound it plays, or POOLED_NAME while it waits in the pool.
    std::string name;
    bool enabled = false;
};

} // namespace Lanthorn::Audio
