/*
 * Gives the game a handle on one mixer slot, which the constructor allocates and the destructor
 * releases. Calls in between take the mixer's lock, find the slot by its id and read or change the
 * state that the next mix will use. The mixer is held by reference and must outlive the voice.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

namespace Platform {

AudioVoice::AudioVoice(Mixer& mixer) : _mixer(mixer) {
    MixerGuard guard(_mixer);
    _id = _mixer.Allocate();
}

AudioVoice::~AudioVoice() {
    MixerGuard guard(_mixer);
    _mixer.Release(_id);
}

AudioClipPtr AudioVoice::clip() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).clip;
}

void AudioVoice::setClip(AudioClipPtr clip) {
    // Declared before the guarded block so that it is destroyed after the guard.
    AudioClipPtr previous;
    {
        MixerGuard guard(_mixer);
        VoiceState& state = _mixer.State(_id);
        previous = std::move(state.clip);
        state.clip = std::move(clip);
        // Volume, looping, location and the paused flag carry over to the new clip; playing it
        // takes a new Play.
        state.playing = false;
        state.position = 0.0;
    }
    // The old clip, if this was its last user, is freed outside the lock.
}

void AudioVoice::Play() {
    MixerGuard guard(_mixer);
    VoiceState& state = _mixer.State(_id);
    state.playing = true;
    state.paused = false;
    // Makes the mixer start at the current gains instead of sliding from those of the previous
    // sound.
    state.fresh = true;
}

void AudioVoice::Stop() {
    MixerGuard guard(_mixer);
    VoiceState& state = _mixer.State(_id);
    state.playing = false;
    state.paused = false;
    state.position = 0.0;
}

// Only the flag changes, so the position is kept and UnPause resumes there. On a stopped voice the
// flag stays until UnPause, Play or Stop clears it.
void AudioVoice::Pause() {
    MixerGuard guard(_mixer);
    _mixer.State(_id).paused = true;
}

void AudioVoice::UnPause() {
    MixerGuard guard(_mixer);
    _mixer.State(_id).paused = false;
}

bool AudioVoice::isPlaying() const {
    MixerGuard guard(_mixer);
    const VoiceState& state = _mixer.State(_id);
    return state.playing && !state.paused && state.clip;
}

bool AudioVoice::paused() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).paused;
}

float AudioVoice::volume() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).volume;
}

void AudioVoice::setVolume(float volume) {
    MixerGuard guard(_mixer);
    _mixer.State(_id).volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioVoice::gain() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).gain;
}

void AudioVoice::setGain(float gain) {
    MixerGuard guard(_mixer);
    _mixer.State(_id).gain = std::clamp(gain, 0.0f, 1.0f);
}

bool AudioVoice::looping() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).looping;
}

void AudioVoice::setLooping(bool looping) {
    MixerGuard guard(_mixer);
    _mixer.State(_id).looping = looping;
}

std::int64_t AudioVoice::samplePosition() const {
    MixerGuard guard(_mixer);
    // The mixer keeps a fractional position while resampling; the fraction is dropped here, so
    // 10.7 reads as 10.
    return static_cast<std::int64_t>(_mixer.State(_id).position);
}

void AudioVoice::setSamplePosition(std::int64_t frames) {
    MixerGuard guard(_mixer);
    VoiceState& state = _mixer.State(_id);
    // In a clip of 100 frames, 250 becomes 99 and -5 becomes 0. Without a clip the length is 0,
    // and the inner max keeps the upper bound from falling to -1, below the lower one, which
    // std::clamp does not permit.
    const auto length = state.clip ? static_cast<std::int64_t>(state.clip->frames()) : 0;
    state.position =
        static_cast<double>(std::clamp<std::int64_t>(frames, 0, std::max<std::int64_t>(0, length - 1)));
}

float AudioVoice::spatialBlend() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).spatialBlend;
}

void AudioVoice::setSpatialBlend(float blend) {
    MixerGuard guard(_mixer);
    _mixer.State(_id).spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

Vec2 AudioVoice::location() const {
    MixerGuard guard(_mixer);
    return _mixer.State(_id).location;
}

void AudioVoice::setLocation(Vec2 location) {
    MixerGuard guard(_mixer);
    _mixer.State(_id).location = location;
}

} // namespace Platform
