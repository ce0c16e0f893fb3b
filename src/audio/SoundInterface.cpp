/*
 * Carries out the operations of a sound handle on the container it points to weakly. Calls that
 * touch the platform voice go through Live, while those that only change bookkeeping use
 * container(); both do nothing or return a default when the target is gone. Fades are only
 * requested here, as a state and a fadeScalar: SoundManager::Step moves the volume later, and
 * SoundManager::Run recycles the voices that end up dead.
 */
#include "audio/SoundInterface.h"

#include "audio/SoundContainer.h"
#include "platform/scene/Component.h"

#include <algorithm>

namespace Lanthorn::Audio {

namespace {

// The container only when its platform voice still exists.
SoundContainer* Live(const std::weak_ptr<SoundContainer>& weak) {
    SoundContainer* container = weak.lock().get();
    return container != nullptr && container->audioSource ? container : nullptr;
}

} // namespace

std::string SoundInterface::name() const {
    const SoundContainer* c = container();
    return c != nullptr ? c->soundName : std::string();
}

SoundChannel SoundInterface::channel() const {
    const SoundContainer* c = container();
    // SFX is also the answer for a handle without a voice; valid() tells the two apart.
    return c != nullptr ? c->channel : SoundChannel::SFX;
}

float SoundInterface::volume() const {
    const SoundContainer* c = Live(_container);
    return c != nullptr ? c->audioSource->volume() : 0.0f;
}

bool SoundInterface::isPlaying() const {
    const SoundContainer* c = Live(_container);
    return c != nullptr && c->audioSource->isPlaying();
}

void SoundInterface::Stop() {
    if (SoundContainer* c = Live(_container)) {
        // DEAD together with volume 0 is what SoundManager::Run looks for, so the container
        // returns to the pool, and its completion actions run, when Run next reaches it rather
        // than here.
        c->state = SoundMetaState::DEAD;
        c->audioSource->setVolume(0.0f);
        c->persistent = false;
        c->audioSource->Stop();
    }
}

SoundInterface& SoundInterface::FadeOutStop(float seconds) {
    if (SoundContainer* c = container()) {
        c->state = SoundMetaState::FADE_OUT_DEAD;
        c->fadeScalar = std::max(0.0f, seconds);
        // No longer persistent, so the calls for transient sounds also reach a track that is on
        // its way out.
        c->persistent = false;
    }
    return *this;
}

SoundInterface& SoundInterface::FadeOut(float seconds) {
    if (SoundContainer* c = container()) {
        // Unlike FadeOutStop this ends in ALIVE, so the sound goes on playing silently and keeps
        // its voice.
        c->state = SoundMetaState::FADE_OUT_ALIVE;
        c->fadeScalar = std::max(0.0f, seconds);
    }
    return *this;
}

SoundInterface& SoundInterface::FadeIn(float seconds) {
    if (SoundContainer* c = Live(_container)) {
        // The fade starts from silence, whatever the volume was; StartSound has already set the
        // channel's volume.
        c->audioSource->setVolume(0.0f);
        c->state = SoundMetaState::FADE_IN_ALIVE;
        c->fadeScalar = std::max(0.0f, seconds);
    }
    return *this;
}

SoundInterface& SoundInterface::Pause() {
    if (SoundContainer* c = Live(_container)) {
        c->audioSource->Pause();
        c->paused = true;
    }
    return *this;
}

SoundInterface& SoundInterface::UnPause() {
    if (SoundContainer* c = Live(_container)) {
        c->audioSource->UnPause();
        c->paused = false;
    }
    return *this;
}

SoundInterface& SoundInterface::setVolumeOverride(float volume) {
    if (SoundContainer* c = Live(_container)) {
        c->overrideVolume = true;
        c->volumeOverride = volume;
        c->audioSource->setVolume(volume);
        // ALIVE ends a running fade, because Step leaves the volume alone in that state.
        c->state = SoundMetaState::ALIVE;
    }
    return *this;
}

SoundInterface& SoundInterface::HaltVolumeOverride() {
    if (SoundContainer* c = container()) {
        c->overrideVolume = false;
        c->state = SoundMetaState::FADE_IN_ALIVE;
        // With a fadeScalar of 0 the next Step sets the channel's volume in one go.
        c->fadeScalar = 0.0f;
    }
    return *this;
}

SoundInterface& SoundInterface::CompleteFade() {
    if (SoundContainer* c = container()) {
        // A running fade jumps to its end at the next Step. An ALIVE sound is sent through a
        // zero-length fade-in, which makes it pick up the current channel volume.
        c->fadeScalar = 0.0f;
        if (c->state == SoundMetaState::ALIVE) {
            c->state = SoundMetaState::FADE_IN_ALIVE;
        }
    }
    return *this;
}

SoundInterface& SoundInterface::AddOnCompletedAction(std::function<void()> action) {
    if (SoundContainer* c = container(); c != nullptr && action) {
        // Actions run in SoundManager::Recycle, whether the sound ended by itself, was stopped or
        // faded out.
        c->onCompleted.push_back(std::move(action));
    }
    return *this;
}

bool SoundInterface::persistent() const {
    const SoundContainer* c = container();
    return c != nullptr && c->persistent;
}

void SoundInterface::setPersistent(bool persistent) {
    if (SoundContainer* c = container()) {
        c->persistent = persistent;
    }
}

bool SoundInterface::looping() const {
    const SoundContainer* c = Live(_container);
    return c != nullptr && c->audioSource->looping();
}

void SoundInterface::setLooping(bool looping) {
    if (SoundContainer* c = Live(_container)) {
        c->audioSource->setLooping(looping);
    }
}

Platform::Node* SoundInterface::location() const {
    const SoundContainer* c = container();
    return c != nullptr ? c->track.get() : nullptr;
}

void SoundInterface::setLocation(Platform::Node* node) {
    if (SoundContainer* c = container()) {
        // Only the reference is stored; Step copies the node's position to the voice on each pass.
        c->track = node != nullptr ? node->ref() : Platform::NodeRef();
    }
}

float SoundInterface::spatialBlend() const {
    const SoundContainer* c = Live(_container);
    return c != nullptr ? c->audioSource->spatialBlend() : 0.0f;
}

void SoundInterface::setSpatialBlend(float blend) {
    if (SoundContainer* c = Live(_container)) {
        c->audioSource->setSpatialBlend(blend);
    }
}

std::int64_t SoundInterface::samplePosition() const {
    const SoundContainer* c = Live(_container);
    return c != nullptr ? c->audioSource->samplePosition() : 0;
}

void SoundInterface::setSamplePosition(std::int64_t samples) {
    if (SoundContainer* c = Live(_container)) {
        c->audioSource->setSamplePosition(samples);
    }
}

} // namespace Lanthorn::Audio
