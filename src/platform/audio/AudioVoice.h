#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/render/Geometry.h"

#include <cstdint>

namespace Platform {

// One playing sound of the mixer, owned by whoever created it; the slot is freed on destruction.
// Every call takes the mixer's lock, so the game may use voices while the backend mixes.
class AudioVoice {
public:
    explicit AudioVoice(Mixer& mixer);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    AudioClipPtr clip() const;
    // Stops the voice and rewinds it.
    void setClip(AudioClipPtr clip);

    // Starts (or restarts after Stop) from the current position.
    void Play();
    // Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused; false once a clip that does not loop has ended.
    bool isPlaying() const;
    bool paused() const;

    float volume() const;
    void setVolume(float volume);
    // Multiplies the volume: the player's level, kept apart from fades that set the volume.
    float gain() const;
    void setGain(float gain);
    bool looping() const;
    void setLooping(bool looping);

    // Playback position in frames of the clip ("samples"), clamped to the clip.
    std::int64_t samplePosition() const;
    void setSamplePosition(std::int64_t frames);

    // 0 = heard from everywhere alike, 1 = panned and faded by its location.
    float spatialBlend() const;
    void setSpatialBlend(float blend);
    Vec2 location() const;
    void setLocation(Vec2 location);

private:
    Mixer& _mixer;
    Mixer::VoiceId _id;
};

} // namespace Platform
