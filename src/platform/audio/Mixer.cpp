/*
 * Sums the playing voices into interleaved stereo, resampling each clip to the output rate by
 * linear interpolation. Render and Advance both move the voices on by a number of output frames,
 * but Advance produces no sound. Slots are reused through a free list, and one-shots give theirs
 * back when they end. No lock is taken here, so callers that share the mixer between threads must
 * hold a MixerGuard, as AudioVoice does.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// The rate is a divisor in every step calculation, so zero or a negative value is replaced.
Mixer::Mixer(int outputRate) : _outputRate(outputRate > 0 ? outputRate : 48000) {}

Mixer::VoiceId Mixer::Allocate() {
    VoiceId id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = static_cast<VoiceId>(_voices.size());
        _voices.emplace_back();
    }
    // A reused slot is reset so that nothing of its previous sound carries over.
    _voices[id] = VoiceState{};
    _voices[id].inUse = true;
    return id;
}

void Mixer::Release(VoiceId id) {
    // Releasing an id twice would put it on the free list twice, and two later sounds would then
    // share one slot.
    if (id >= _voices.size() || !_voices[id].inUse) {
        return;
    }
    _voices[id] = VoiceState{};
    _free.push_back(id);
}

// The caller gets no id back: the slot frees itself once Render or Advance reaches the end of the
// clip.
void Mixer::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!clip) {
        return;
    }
    VoiceState& voice = _voices[Allocate()];
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.oneShot = true;
    voice.playing = true;
}

// Reaches only the one-shots that exist now; one started later is not affected by this call.
void Mixer::SetOneShotsPaused(bool paused) {
    for (VoiceState& voice : _voices) {
        if (voice.inUse && voice.oneShot) {
            voice.paused = paused;
        }
    }
}

std::size_t Mixer::activeVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [](const VoiceState& v) {
        return v.inUse && v.playing && !v.paused && v.clip;
    }));
}

void Mixer::Render(float* out, std::size_t frames) {
    // Voices add to the buffer, so it must start silent. It holds two floats per frame.
    std::fill(out, out + 2 * frames, 0.0f);
    for (VoiceId id = 0; id < _voices.size(); ++id) {
        VoiceState& voice = _voices[id];
        if (!voice.inUse || !voice.playing || voice.paused || !voice.clip || voice.clip->frames() == 0) {
            continue;
        }
        MixVoice(voice, out, frames);
        if (voice.oneShot && !voice.playing) {
            Release(id);
        }
    }
    // Limits the finished sum rather than each voice: two voices at 0.8 add up to 1.6 and come out
    // as 1.
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void Mixer::Advance(std::size_t frames) {
    for (VoiceId id = 0; id < _voices.size(); ++id) {
        VoiceState& voice = _voices[id];
        if (!voice.inUse || !voice.playing || voice.paused || !voice.clip || voice.clip->frames() == 0) {
            continue;
        }
        AdvanceVoice(voice, frames);
        if (voice.oneShot && !voice.playing) {
            Release(id);
        }
    }
}

Mixer::Gains Mixer::GainsOf(VoiceState& voice) const {
    float pan = 0.0f;
    float distance = 1.0f;
    if (voice.spatialBlend > 0.0f) {
        const Vec2 offset = voice.location - _listener;
        pan = voice.spatialBlend * std::clamp(offset.x / panDistance, -1.0f, 1.0f);
        // At full blend the level falls with distance to a quarter, 1 - 0.75, and no further.
        distance = 1.0f - voice.spatialBlend * 0.75f * std::clamp(offset.length() / fadeDistance, 0.0f, 1.0f);
    }
    const float level = std::max(0.0f, voice.volume) * voice.gain * distance;
    // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1 times the level.
    const Gains gains{level * std::min(1.0f, 1.0f - pan), level * std::min(1.0f, 1.0f + pan)};
    if (voice.fresh) {
        voice.appliedLeft = gains.left;
        voice.appliedRight = gains.right;
        voice.fresh = false;
    }
    return gains;
}

// Moves on by one output frame and returns false when a clip that does not loop has ended, which
// also rewinds it.
bool Mixer::Step(VoiceState& voice, double& position, double step) {
    position += step;
    const auto length = static_cast<double>(voice.clip->frames());
    if (position >= length) {
        if (!voice.looping) {
            voice.playing = false;
            position = 0.0;
            return false;
        }
        // A clip shorter than one step would still be past its end after one subtraction.
        position = std::fmod(position, length);
    }
    return true;
}

void Mixer::AdvanceVoice(VoiceState& voice, std::size_t frames) {
    const Gains gains = GainsOf(voice);
    const double step = static_cast<double>(voice.clip->sampleRate) / _outputRate;
    const auto length = static_cast<double>(voice.clip->frames());
    double position = voice.position + step * static_cast<double>(frames);
    if (position >= length) {
        if (voice.looping) {
            position = std::fmod(position, length);
        } else {
            voice.playing = false;
            position = 0.0;
        }
    }
    voice.position = position;
    // Stored as if mixed, so the next Render does not ramp from an outdated level.
    voice.appliedLeft = gains.left;
    voice.appliedRight = gains.right;
}

void Mixer::MixVoice(VoiceState& voice, float* out, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    const Gains gains = GainsOf(voice);
    const float left = gains.left;
    const float right = gains.right;

    const std::size_t length = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels);
    const double step = static_cast<double>(clip.sampleRate) / _outputRate;
    // Gains slide from the last applied values to the new ones across the block, since a sudden
    // jump would click. With 4 frames t runs 0, 0.25, 0.5, 0.75, and the next block starts at the
    // full target.
    const float ramp = 1.0f / static_cast<float>(frames);
    double position = voice.position;
    for (std::size_t f = 0; f < frames; ++f) {
        const auto index = static_cast<std::size_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(index));
        std::size_t next = index + 1;
        const bool beyond = next >= length;
        if (beyond) {
            next = 0;
        }
        const float* a = &clip.samples[index * channels];
        const float* b = &clip.samples[next * channels];
        // After the last frame a loop blends into frame 0, while any other clip blends towards
        // silence.
        const float keepNext = beyond && !voice.looping ? 0.0f : 1.0f;
        const float sampleLeft = a[0] + (b[0] * keepNext - a[0]) * frac;
        // A mono clip feeds both sides; beyond two channels only the first two are heard.
        const float sampleRight = channels > 1 ? a[1] + (b[1] * keepNext - a[1]) * frac : sampleLeft;
        const float t = static_cast<float>(f) * ramp;
        out[2 * f] += sampleLeft * (voice.appliedLeft + (left - voice.appliedLeft) * t);
        out[2 * f + 1] += sampleRight * (voice.appliedRight + (right - voice.appliedRight) * t);
        if (!Step(voice, position, step)) {
            break;
        }
    }
    voice.position = position;
    voice.appliedLeft = left;
    voice.appliedRight = right;
}

} // namespace Platform
