#pragma once

#include "audio/SoundChannel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Node;
}

namespace Lanthorn::Audio {

struct SoundContainer;

// A copyable handle to a voice. It stays usable after the voice was recycled, but then refers to
// whatever the voice plays next; once the voice itself is destroyed every operation does nothing.
class SoundInterface {
public:
    SoundInterface() = default;
    explicit SoundInterface(const std::shared_ptr<SoundContainer>& container) : _container(container) {}

    // The voice, or null when it no longer exists.
    SoundContainer* container() const { return _container.lock().get(); }
    bool valid() const { return !_container.expired(); }

    std::string name() const;
    SoundChannel channel() const;
    float volume() const;
    bool isPlaying() const;

    void Stop();
    SoundInterface& FadeOutStop(float seconds);
    SoundInterface& FadeOut(float seconds);
    SoundInterface& FadeIn(float seconds);
    SoundInterface& Pause();
    SoundInterface& UnPause();
    // Sets the voice's volume at once and detaches it from its channel's volume.
    SoundInterface& setVolumeOverride(float volume);
    SoundInterface& HaltVolumeOverride();
    SoundInterface& CompleteFade();
    SoundInterface& AddOnCompletedAction(std::function<void()> action);

    bool persistent() const;
    void setPersistent(bool persistent);
    bool looping() const;
    void setLooping(bool looping);
    // The node the voice follows, or null.
    Platform::Node* location() const;
    void setLocation(Platform::Node* node);
    float spatialBlend() const;
    void setSpatialBlend(float blend);
    // Playback position in samples of the clip; music resumes where it stopped through these.
    std::int64_t samplePosition() const;
    void setSamplePosition(std::int64_t samples);

    friend bool operator==(const SoundInterface& a, const SoundInterface& b) {
        return a.container() == b.container();
    }

private:
    std::weak_ptr<SoundContainer> _container;
};

} // namespace Lanthorn::Audio
