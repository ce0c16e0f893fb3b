/*
 * Plays named clips on reusable voices and carries each one from start through fades to its end
 * and reuse. Apart from one-shots, the Play functions go through StartSound, which takes an idle
 * voice or makes one and puts it in the active pool. Run then updates the device, loads one queued
 * clip, steps the active voices and moves the dead ones to the idle pool. A Destroy requested
 * during that walk waits until it ends. The cache and pools belong to the manager, while the
 * configuration, loader and player levels are static and outlast it.
 */
#include "audio/SoundManager.h"

#include "audio/SoundContainer.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/resource/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/service/AudioDevice.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

#include <algorithm>
#include <set>

namespace Lanthorn::Audio {

SoundManager* SoundManager::I = nullptr;
SoundManagerConfiguration SoundManager::configuration;
SoundManager::ClipLoader SoundManager::_loader;

namespace {

// Without an engine (tools, bare tests) the manager lives here instead of in the scene.
std::unique_ptr<SoundManager>& Standalone() {
    static std::unique_ptr<SoundManager> manager;
    return manager;
}

// Lands exactly on the target once it is within one step, which lets Step test fades with == and
// no tolerance. From 0.2 towards 1.0 with a step of 0.3 the result is 0.5; from 0.9 it is 1.0.
float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

std::size_t Index(SoundChannel channel) {
    return static_cast<std::size_t>(channel);
}

} // namespace

// The newest manager becomes I, which Instance relies on. The device is chosen here once: a
// manager built with no audio service keeps its null device even if a service is installed later.
SoundManager::SoundManager() {
    I = this;
    _channelVolumes.fill(1.0f);
    if (Platform::Services::current().audio == nullptr) {
        _ownDevice = std::make_unique<Platform::NullAudioDevice>();
    }
}

SoundManager::~SoundManager() {
    Release();
    if (I == this) {
        I = nullptr;
    }
}

SoundManager& SoundManager::Instance() {
    if (I != nullptr) {
        return *I;
    }
    if (Platform::Engine* engine = Platform::Engine::instance) {
        engine->scene().root().AddChild("Sound Manager").AddComponent<SoundManager>();
    } else {
        Standalone() = std::make_unique<SoundManager>();
    }
    return *I;
}

Platform::AudioDevice& SoundManager::device() {
    return _ownDevice ? *_ownDevice : *Platform::Services::current().audio;
}

void SoundManager::SetClipLoader(ClipLoader loader) {
    _loader = std::move(loader);
}

// A custom loader gets the path as built from the configured directory. The default reader
// resolves it through the engine's resources, or uses it unchanged when there is no engine.
Platform::AudioClipPtr SoundManager::ReadClip(const std::string& path, const std::string& name) {
    if (_loader) {
        return _loader(path, name);
    }
    Platform::Engine* engine = Platform::Engine::instance;
    return Platform::LoadAudioClip(engine != nullptr ? engine->resources().FullPath(path) : path, name);
}

void SoundManager::Load(const std::string& name) {
    if (_clipCache.count(name) != 0) {
        return;
    }
    Platform::AudioClipPtr clip = ReadClip(configuration.directory + name, name);
    if (!clip) {
        Platform::Log::Error("SoundManager Missing Asset: " + configuration.directory + name);
    }
    // Storing a null clip means a missing asset is searched for and reported once, not at each
    // play. It is tried again only after its entry has left the cache.
    _clipCache[name] = std::move(clip);
}

Platform::AudioClipPtr SoundManager::Clip(const std::string& name) {
    Load(name);
    return _clipCache[name];
}

// A missing clip still yields a voice and a valid handle. Unless it is paused, the next Run finds
// that voice finished, recycles it and runs its completion actions.
SoundInterface SoundManager::StartSound(const std::string& name, SoundChannel channel) {
    Platform::AudioClipPtr clip = Clip(name);
    if (!_inactivePool.empty()) {
        // Splicing moves the list node and leaves the container in place, so older handles stay
        // attached to it. Taking the front while Recycle appends at the back reuses the voice that
        // has been idle longest.
        _activePool.splice(_activePool.end(), _inactivePool, _inactivePool.begin());
    } else {
        auto created = std::make_shared<SoundContainer>();
        created->audioSource = device().CreateVoice();
        _activePool.push_back(std::move(created));
    }
    SoundContainer& c = *_activePool.back();
    // A pooled container can still carry settings from its last sound, so they are set again here.
    // FADE_IN_ALIVE with a fadeScalar of 0 is the plain start: the first Step goes straight to the
    // channel volume and marks the voice ALIVE.
    c.channel = channel;
    c.soundName = name;
    c.state = SoundMetaState::FADE_IN_ALIVE;
    c.track = {};
    c.persistent = false;
    c.fadeScalar = 0.0f;
    c.paused = false;
    c.overrideVolume = false;
    c.volumeOverride = 1.0f;
    c.onCompleted.clear();
    c.name = name;
    c.enabled = true;
    Platform::AudioVoice& voice = *c.audioSource;
    voice.setClip(std::move(clip));
    // Volume carries the channel's level and the fades, gain the player's level. Keeping them
    // apart lets Step compare volumes exactly, whatever the player has chosen.
    voice.setVolume(_channelVolumes[Index(channel)]);
    voice.setGain(_playerLevels[Index(channel)]);
    voice.setLooping(false);
    voice.setSpatialBlend(0.0f);
    // Recycle stops a voice but does not lift a pause, so that happens here before it plays again.
    voice.UnPause();
    voice.Play();
    return SoundInterface(_activePool.back());
}

SoundInterface SoundManager::PlaySFX(const std::string& name) {
    return Instance().StartSound(name, SoundChannel::SFX);
}

SoundInterface SoundManager::PlaySFX(const std::string& name, Platform::Node* location) {
    SoundInterface sound = Instance().StartSound(name, SoundChannel::SFX);
    sound.setLocation(location);
    // StartSound leaves the blend at 0, so it is raised for a sound placed at a node.
    sound.setSpatialBlend(1.0f);
    return sound;
}

SoundInterface SoundManager::PlaySFXLoop(const std::string& name) {
    SoundInterface sound = Instance().StartSound(name, SoundChannel::SFX);
    sound.setLooping(true);
    return sound;
}

SoundInterface SoundManager::PlaySFXLoop(const std::string& name, Platform::Node* location) {
    SoundInterface sound = PlaySFXLoop(name);
    sound.setLocation(location);
    return sound;
}

SoundInterface SoundManager::PlayBG(const std::string& name) {
    SoundInterface sound = Instance().StartSound(name, SoundChannel::BG);
    // The persistent flag keeps music out of the transient stop calls, and looping keeps Step from
    // counting it as finished while it has a clip.
    sound.setPersistent(true);
    sound.setLooping(true);
    return sound;
}

SoundInterface SoundManager::PlayVO(const std::string& name) {
    return Instance().StartSound(name, SoundChannel::VOICE);
}

SoundInterface SoundManager::PlayTest(const std::string& name, float volume) {
    SoundInterface sound = Instance().StartSound(name, SoundChannel::TEST);
    sound.setVolumeOverride(volume);
    return sound;
}

// One-shots go straight to the device and do not enter the pools, so they have no handle and the
// channel pause and stop calls do not reach them. The SFX channel volume is not applied, only the
// player's level at the time of the call: 0.5 at a level of 0.5 gives 0.25.
void SoundManager::PlayOneShot(const std::string& name, float volume) {
    SoundManager& manager = Instance();
    manager.device().PlayOneShot(manager.Clip(name), volume * _playerLevels[Index(SoundChannel::SFX)]);
}

void SoundManager::PlayOneShot(Platform::AudioClipPtr clip, float volume) {
    Instance().device().PlayOneShot(std::move(clip), volume * _playerLevels[Index(SoundChannel::SFX)]);
}

float SoundManager::GetVolume(SoundChannel channel) {
    return Instance()._channelVolumes[Index(channel)];
}

void SoundManager::SetVolume(SoundChannel channel, float volume) {
    SoundManager& manager = Instance();
    manager._channelVolumes[Index(channel)] = std::clamp(volume, 0.0f, 1.0f);
    // Step reads the channel volume only while a voice fades in, so settled voices would not
    // notice the stored change by themselves.
    manager.ForEachActive([channel](const SoundContainer& c) { return c.channel == channel; },
                          [](SoundInterface sound) { sound.CompleteFade(); });
}

float SoundManager::PlayerLevel(SoundChannel channel) {
    return _playerLevels[Index(channel)];
}

// Does not create a manager: the level is static, and StartSound reads it for later voices. Voices
// already active get it at once as gain, which leaves their fades alone.
void SoundManager::SetPlayerLevel(SoundChannel channel, float level) {
    _playerLevels[Index(channel)] = std::clamp(level, 0.0f, 1.0f);
    if (I == nullptr) {
        return;
    }
    I->ForEachActive([channel](const SoundContainer& c) { return c.channel == channel; },
                     [level = _playerLevels[Index(channel)]](SoundInterface sound) {
                         if (SoundContainer* c = sound.container()) {
                             c->audioSource->setGain(level);
                         }
                     });
}

void SoundManager::SetPausedOneShotPlayer(bool paused) {
    Instance().device().SetOneShotsPaused(paused);
}

void SoundManager::SetPausedByChannel(SoundChannel channel, bool paused) {
    Instance().ForEachActive([channel](const SoundContainer& c) { return c.channel == channel; },
                             [paused](SoundInterface sound) { paused ? sound.Pause() : sound.UnPause(); });
}

void SoundManager::StopSoundsByChannel(SoundChannel channel) {
    Instance().ForEachActive([channel](const SoundContainer& c) { return c.channel == channel; },
                             [](SoundInterface sound) { sound.Stop(); });
}

void SoundManager::FadeOutStopSoundsByChannel(SoundChannel channel, float seconds) {
    Instance().ForEachActive([channel](const SoundContainer& c) { return c.channel == channel; },
                             [seconds](SoundInterface sound) { sound.FadeOutStop(seconds); });
}

// The flag decides, not the channel: an effect marked persistent through its handle is spared, and
// music whose flag was cleared is stopped.
void SoundManager::StopTransientSounds() {
    Instance().ForEachActive([](const SoundContainer& c) { return !c.persistent; },
                             [](SoundInterface sound) { sound.Stop(); });
}

void SoundManager::FadeOutStopTransientSounds(float seconds) {
    Instance().ForEachActive([](const SoundContainer& c) { return !c.persistent; },
                             [seconds](SoundInterface sound) { sound.FadeOutStop(seconds); });
}

void SoundManager::OnLevelLoaded() {
    if (configuration.stopTransientsOnLevelLoad) {
        StopTransientSounds();
    }
}

// Walks the active list in place, so op may change a voice but must not take containers out of the
// pool; that is left to Recycle.
template <typename Op>
void SoundManager::ForEachActive(const std::function<bool(const SoundContainer&)>& match, Op op) {
    for (const auto& container : _activePool) {
        if (match(*container)) {
            op(SoundInterface(container));
        }
    }
}

SoundQuery SoundManager::ActiveSounds() {
    return SoundQuery(Instance()._activePool, {});
}

SoundQuery SoundManager::ActiveSounds(SoundQuery::Filter filter) {
    return SoundQuery(Instance()._activePool, std::move(filter));
}

SoundQuery SoundManager::TransientSounds() {
    return ActiveSounds([](const SoundInterface& sound) { return !sound.persistent(); });
}

SoundQuery SoundManager::PersistentSounds() {
    return ActiveSounds([](const SoundInterface& sound) { return sound.persistent(); });
}

SoundQuery SoundManager::GetActiveSoundsByName(const std::string& name) {
    // The name is captured by value, so the filter does not depend on the caller's string.
    return ActiveSounds([name](const SoundInterface& sound) { return sound.name() == name; });
}

void SoundManager::PreLoad(const std::string& name) {
    Instance().Load(name);
}

void SoundManager::PreLoadAsync(const std::string& name) {
    PreLoadAsync(name, {});
}

// Loading is put off to a later update, not moved to another thread. For a cached name, including
// one whose load failed, onComplete runs before this returns, so the caller must be ready for it
// by then.
void SoundManager::PreLoadAsync(const std::string& name, std::function<void()> onComplete) {
    SoundManager& manager = Instance();
    if (manager._clipCache.count(name) != 0) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    manager._asyncLoads.push_back({name, std::move(onComplete)});
}

namespace {

// Loads names one after another, each starting when the previous has finished.
struct LoadChain : std::enable_shared_from_this<LoadChain> {
    std::vector<std::string> names;
    std::size_t next = 0;
    std::function<void()> onComplete;

    // Cached names complete inside PreLoadAsync and recurse straight on; the others wait for an
    // update each. With a cached, b and c not, and nothing else queued, b loads in the next update
    // and c in the one after. An empty list completes at once.
    void Continue() {
        if (next >= names.size()) {
            if (onComplete) {
                onComplete();
            }
            return;
        }
        // The queued callback shares ownership of the chain, which keeps it alive after the
        // starting call has returned.
        auto self = shared_from_this();
        SoundManager::PreLoadAsync(names[next++], [self] { self->Continue(); });
    }
};

} // namespace

void SoundManager::PreLoadAsync(std::vector<std::string> names, std::function<void()> onComplete) {
    auto chain = std::make_shared<LoadChain>();
    chain->names = std::move(names);
    chain->onComplete = std::move(onComplete);
    chain->Continue();
}

// Reads at most one clip per call, so three queued names take three updates. The entry leaves the
// queue before its callback, which may queue more, and the callback runs even when the clip was
// missing.
void SoundManager::RunAsyncLoad() {
    if (_asyncLoads.empty()) {
        return;
    }
    AsyncLoad load = std::move(_asyncLoads.front());
    _asyncLoads.pop_front();
    Load(load.name);
    if (load.onComplete) {
        load.onComplete();
    }
}

void SoundManager::UnloadClip(const std::string& name) {
    Instance()._clipCache.erase(name);
}

void SoundManager::UnloadAllInactiveClips(bool immediate) {
    SoundManager& manager = Instance();
    if (immediate) {
        manager.UnloadInactiveNow();
    } else {
        manager._unloadInactiveNextCycle = true;
    }
}

// A clip counts as in use while an active container names it, even a paused or silent one.
// One-shots have no container and do not count.
void SoundManager::UnloadInactiveNow() {
    _unloadInactiveNextCycle = false;
    std::set<std::string> playing;
    for (const auto& container : _activePool) {
        playing.insert(container->soundName);
    }
    for (auto it = _clipCache.begin(); it != _clipCache.end();) {
        it = playing.count(it->first) != 0 ? std::next(it) : _clipCache.erase(it);
    }
}

void SoundManager::ClearInactiveSoundPool(bool immediate) {
    SoundManager& manager = Instance();
    if (immediate) {
        manager.WipeInactiveNow();
    } else {
        manager._wipeInactivePoolNextCycle = true;
    }
}

void SoundManager::WipeInactiveNow() {
    _wipeInactivePoolNextCycle = false;
    // Unlike recycling, this destroys the containers, so handles still pointing at them expire.
    _inactivePool.clear();
}

// Voices go before the cached clips. Completion actions and queued load callbacks are dropped
// without being called.
void SoundManager::Release() {
    _activePool.clear();
    _inactivePool.clear();
    _clipCache.clear();
    _asyncLoads.clear();
}

void SoundManager::Destroy() {
    SoundManager* manager = I;
    if (manager == nullptr) {
        return;
    }
    // Run is walking the pool and may be inside a callback, so the request is only noted and Run
    // carries it out at its end.
    if (manager->_updating) {
        manager->_destroyAfterUpdate = true;
        return;
    }
    manager->Release();
    I = nullptr;
    if (Standalone().get() == manager) {
        Standalone().reset();
    } else {
        manager->node().Destroy();
    }
}

bool SoundManager::IsCached(const std::string& name) {
    return Instance()._clipCache.count(name) != 0;
}

// Includes paused and silent voices; a finished one is counted until Run recycles it.
std::size_t SoundManager::activeCount() {
    return Instance()._activePool.size();
}

std::size_t SoundManager::inactiveCount() {
    return Instance()._inactivePool.size();
}

void SoundManager::LateUpdate() {
    Run(engine().time().deltaTime());
}

void SoundManager::OnDestroy() {
    if (I == this) {
        Release();
        I = nullptr;
    }
}

// Load callbacks and completion actions run inside this call and may start sounds or call Destroy.
// The _updating flag keeps the pool and this object in place until the walk is over.
void SoundManager::Run(float deltaTime) {
    _updating = true;
    device().Update(deltaTime);
    RunAsyncLoad();
    for (auto it = _activePool.begin(); it != _activePool.end();) {
        // Recycle moves the current node to the other list, so its successor must be taken first.
        const auto next = std::next(it);
        SoundContainer& c = **it;
        Step(c, deltaTime);
        // Step sets both for a voice that has finished, so it is recycled in the same update.
        if (c.state == SoundMetaState::DEAD && c.audioSource->volume() == 0.0f) {
            Recycle(it);
        }
        it = next;
    }
    _updating = false;
    // Requested cleanups come after the walk, so sounds that ended in this update no longer hold
    // their clips in the cache.
    if (_unloadInactiveNextCycle) {
        UnloadInactiveNow();
    }
    if (_wipeInactivePoolNextCycle) {
        WipeInactiveNow();
    }
    // With _updating still set, Destroy would only postpone itself again. It may delete this
    // manager, so the flag is reset first and nothing follows the call.
    if (_destroyAfterUpdate) {
        _destroyAfterUpdate = false;
        Destroy();
    }
}

void SoundManager::Step(SoundContainer& c, float deltaTime) {
    Platform::AudioVoice& voice = *c.audioSource;
    if (Platform::Node* node = c.track.get()) {
        voice.setLocation(node->worldCenter());
    }
    float volume = voice.volume();
    switch (c.state) {
    case SoundMetaState::FADE_IN_ALIVE: {
        const float target = _channelVolumes[Index(c.channel)];
        // The step is the share of a full 0 to 1 change: with a fadeScalar of 2 and a deltaTime of
        // 0.5 it is 0.25, so 0.5 reaches 1.0 in two updates. Zero is handled apart because it
        // cannot be a divisor.
        volume = c.fadeScalar == 0.0f ? target : MoveTowards(volume, target, deltaTime / c.fadeScalar);
        voice.setVolume(volume);
        if (volume == target) {
            c.state = SoundMetaState::ALIVE;
            c.fadeScalar = 0.0f;
        }
        break;
    }
    case SoundMetaState::FADE_OUT_ALIVE:
    case SoundMetaState::FADE_OUT_DEAD:
        volume = c.fadeScalar == 0.0f ? 0.0f : MoveTowards(volume, 0.0f, deltaTime / c.fadeScalar);
        voice.setVolume(volume);
        if (volume == 0.0f) {
            c.fadeScalar = 0.0f;
            // FADE_OUT_DEAD hands the voice to Run for recycling, while FADE_OUT_ALIVE leaves it
            // in the active pool at volume 0.
            c.state = c.state == SoundMetaState::FADE_OUT_DEAD ? SoundMetaState::DEAD : SoundMetaState::ALIVE;
        }
        break;
    case SoundMetaState::ALIVE:
    case SoundMetaState::DEAD:
        break;
    }
    // A voice without a clip can never play, looping or not.
    const bool finished = !voice.looping() || !voice.clip();
    // A paused voice is exempt, or pausing would end the sound.
    if (!voice.isPlaying() && !c.paused && finished) {
        voice.setVolume(0.0f);
        c.state = SoundMetaState::DEAD;
    }
}

void SoundManager::Recycle(SoundQuery::Pool::iterator at) {
    SoundContainer& c = **at;
    c.audioSource->Stop();
    c.enabled = false;
    c.audioSource->setClip(nullptr);
    c.name = SoundContainer::POOLED_NAME;
    c.track = {};
    // An action may start a sound that reuses this very container, and StartSound clears its list.
    // The actions are therefore moved to a local, and the container is back in the idle pool
    // before the first one runs.
    std::vector<std::function<void()>> actions = std::move(c.onCompleted);
    c.onCompleted.clear();
    _inactivePool.splice(_inactivePool.end(), _activePool, at);
    for (auto& action : actions) {
        action();
    }
}

} // namespace Lanthorn::Audio
