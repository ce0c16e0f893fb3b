#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLock.h"
#include "platform/render/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// What one voice plays and how. Positions are in frames of the clip.
struct VoiceState {
    AudioClipPtr clip;
    float volume = 1.0f;
    // The player's level for the voice's kind of sound, apart from the game's own fades.
    float gain = 1.0f;
    bool looping = false;
    bool playing = false;
    bool paused = false;
    double position = 0.0;
    float spatialBlend = 0.0f;
    Vec2 location{};
    // Gains reached by the previous block; the next block ramps from them, so level changes never click.
    float appliedLeft = 0.0f;
    float appliedRight = 0.0f;
    bool fresh = true; // a voice that just started takes its gains at once
    bool inUse = false;
    bool oneShot = false;
};

// Software mixer: any number of voices, each resampled to the output rate, panned by its
// location relative to the listener, summed into interleaved stereo floats.
class Mixer {
public:
    using VoiceId = std::uint32_t;

    explicit Mixer(int outputRate);

    int outputRate() const { return _outputRate; }
    // The backend's lock, taken by every change from the game; null when nothing mixes concurrently.
    void SetLock(MixerLock* lock) { _lock = lock; }
    MixerLock* lock() const { return _lock; }

    // Listener and panning: at `panDistance` to the side a fully positional voice is in one
    // speaker; at `fadeDistance` away it has fallen to a quarter of its level.
    void SetListener(Vec2 location) { _listener = location; }
    Vec2 listener() const { return _listener; }
    float panDistance = 960.0f;
    float fadeDistance = 2400.0f;

    // Voice slots. These, and State(), must be called with the lock held (AudioVoice does so).
    VoiceId Allocate();
    void Release(VoiceId id);
    VoiceState& State(VoiceId id) { return _voices[id]; }
    // Starts a voice that frees itself when it ends.
    void PlayOneShot(AudioClipPtr clip, float volume);
    // Pauses or resumes every fire-and-forget voice.
    void SetOneShotsPaused(bool paused);

    std::size_t activeVoiceCount() const;

    // Mixes `frames` stereo frames into `out` (2 × frames floats), advancing every playing voice.
    void Render(float* out, std::size_t frames);
    // Advances every playing voice by `frames` as Render does, for an output nobody hears: in one
    // step, so places agree with Render's to the rounding of its frame-by-frame sums.
    void Advance(std::size_t frames);

private:
    struct Gains {
        float left;
        float right;
    };
    // The voice's gains for the next block; a fresh voice takes them at once.
    Gains GainsOf(VoiceState& voice) const;
    // Moves a voice on by one output frame; false when it ended there.
    static bool Step(VoiceState& voice, double& position, double step);
    void AdvanceVoice(VoiceState& voice, std::size_t frames);
    void MixVoice(VoiceState& voice, float* out, std::size_t frames);

    int _outputRate;
    MixerLock* _lock = nullptr;
    Vec2 _listener{};
    std::vector<VoiceState> _voices;
    std::vector<VoiceId> _free;
};

// Holds the mixer's lock for a scope.
class MixerGuard {
public:
    explicit MixerGuard(const Mixer& mixer) : _lock(mixer.lock()) {
        if (_lock != nullptr) {
            _lock->Lock();
        }
    }
    ~MixerGuard() {
        if (_lock != nullptr) {
            _lock->Unlock();
        }
    }
    MixerGuard(const MixerGuard&) = delete;
    MixerGuard& operator=(const MixerGuard&) = delete;

private:
    MixerLock* _lock;
};

} // namespace Platform
