#pragma once

#include "audio/SoundChannel.h"
#include "audio/SoundInterface.h"
#include "audio/SoundManagerConfiguration.h"
#include "audio/SoundQuery.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <array>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioDevice;
class Node;
} // namespace Platform

namespace Lanthorn::Audio {

struct SoundContainer;

// The process-wide sound layer: clips loaded by name from `configuration.directory` and cached,
// played on pooled voices in four channels with one volume each, faded, and recycled when done.
// Every operation is static and creates the manager on first use, as a node named "Sound Manager"
// under the scene root. Its LateUpdate, after all other per-frame work, runs the voices.
class SoundManager : public Platform::Component {
public:
    // Reads a clip; `path` is the directory followed by the name. Null when it does not exist.
    using ClipLoader =
        std::function<Platform::AudioClipPtr(const std::string& path, const std::string& name)>;

    static SoundManager* I;
    static SoundManagerConfiguration configuration;

    SoundManager();
    ~SoundManager() override;

    static SoundInterface PlaySFX(const std::string& name);
    static SoundInterface PlaySFX(const std::string& name, Platform::Node* location);
    static SoundInterface PlaySFXLoop(const std::string& name);
    static SoundInterface PlaySFXLoop(const std::string& name, Platform::Node* location);
    static SoundInterface PlayBG(const std::string& name);
    static SoundInterface PlayVO(const std::string& name);
    static SoundInterface PlayTest(const std::string& name, float volume);
    static void PlayOneShot(const std::string& name, float volume);
    static void PlayOneShot(Platform::AudioClipPtr clip, float volume);

    static float GetVolume(SoundChannel channel);
    static void SetVolume(SoundChannel channel, float volume);
    // The player's level for a channel (the settings' volumes), applied on top of the game's own
    // channel volumes and fades; it outlives the manager, which may be recreated.
    static float PlayerLevel(SoundChannel channel);
    static void SetPlayerLevel(SoundChannel channel, float level);
    static void SetPausedOneShotPlayer(bool paused);
    static void SetPausedByChannel(SoundChannel channel, bool paused);
    static void StopSoundsByChannel(SoundChannel channel);
    static void FadeOutStopSoundsByChannel(SoundChannel channel, float seconds);
    static void StopTransientSounds();
    static void FadeOutStopTransientSounds(float seconds);
    // The game calls this after it swaps the screens of a new level.
    static void OnLevelLoaded();

    static SoundQuery ActiveSounds();
    static SoundQuery ActiveSounds(SoundQuery::Filter filter);
    static SoundQuery TransientSounds();
    static SoundQuery PersistentSounds();
    static SoundQuery GetActiveSoundsByName(const std::string& name);

    static void PreLoad(const std::string& name);
    static void PreLoadAsync(const std::string& name);
    static void PreLoadAsync(const std::string& name, std::function<void()> onComplete);
    static void PreLoadAsync(std::vector<std::string> names, std::function<void()> onComplete);
    static void UnloadClip(const std::string& name);
    static void UnloadAllInactiveClips(bool immediate);
    static void ClearInactiveSoundPool(bool immediate);
    static void Destroy();

    // Whether a name is in the clip cache (a failed load is cached too, as no clip).
    static bool IsCached(const std::string& name);
    static std::size_t activeCount();
    static std::size_t inactiveCount();
    // Tests and other backends replace how clips are read; null restores reading Ogg files
    // from the asset folder.
    static void SetClipLoader(ClipLoader loader);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct AsyncLoad {
        std::string name;
        std::function<void()> onComplete;
    };

    static SoundManager& Instance();
    static Platform::AudioClipPtr ReadClip(const std::string& path, const std::string& name);

    Platform::AudioDevice& device();
    Platform::AudioClipPtr Clip(const std::string& name);
    void Load(const std::string& name);
    SoundInterface StartSound(const std::string& name, SoundChannel channel);
    void Run(float deltaTime);
    void Step(SoundContainer& container, float deltaTime);
    void Recycle(SoundQuery::Pool::iterator at);
    void RunAsyncLoad();
    void UnloadInactiveNow();
    void WipeInactiveNow();
    void Release();
    template <typename Op>
    void ForEachActive(const std::function<bool(const SoundContainer&)>& match, Op op);

    std::unique_ptr<Platform::AudioDevice> _ownDevice;
    std::map<std::string, Platform::AudioClipPtr> _clipCache;
    SoundQuery::Pool _activePool;
    SoundQuery::Pool _inactivePool;
    std::array<float, SOUND_CHANNEL_COUNT> _channelVolumes{};
    std::deque<AsyncLoad> _asyncLoads;
    bool _unloadInactiveNextCycle = false;
    bool _wipeInactivePoolNextCycle = false;
    bool _updating = false;
    bool _destroyAfterUpdate = false;

    static ClipLoader _loader;
    inline static std::array<float, SOUND_CHANNEL_COUNT> _playerLevels = {1, 1, 1, 1};
};

} // namespace Lanthorn::Audio
