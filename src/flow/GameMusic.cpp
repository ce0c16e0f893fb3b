/*
 * Plays the background tracks, volume fades and sound effects of the game. PlayMusic cross-fades
 * between tracks and remembers where each one stopped, indexed by music type. SetMusicVolume
 * starts a routine that moves the background channel's volume frame by frame, and PlayStinger uses
 * it twice, to lower the music and to bring it back.
 */
#include "audio/SoundManager.h"
#include "flow/Game.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Engine.h"
#include "platform/service/Random.h"

#include <algorithm>

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundInterface;
using Lanthorn::Audio::SoundManager;

namespace {

constexpr float MUSIC_CROSS_FADE = 0.5f;

double Now() {
    return Platform::Engine::instance ? Platform::Engine::instance->time().time() : 0.0;
}

} // namespace

void Game::PlayMusic(MusicType type) {
    const std::string name = MUSIC_NAMES[static_cast<int>(type)];
    // valid() is tested first so that an empty handle is not asked whether it is playing.
    const bool playing = _currentMusic.valid() && _currentMusic.isPlaying();
    if (playing && _currentMusic.name() == name) {
        return;
    }
    if (playing) {
        // Stored under the outgoing type, so _currentMusicType must not be updated before this.
        // Peace music left at sample 48000 resumes there when it replaces war music.
        _lastMusicTime[static_cast<int>(_currentMusicType)] = _currentMusic.samplePosition();
        _currentMusic.FadeOutStop(MUSIC_CROSS_FADE);
    }
    _currentMusic = SoundManager::PlayBG(name);
    _currentMusic.FadeIn(MUSIC_CROSS_FADE);
    _currentMusicType = type;
    if (playing) {
        _currentMusic.setSamplePosition(_lastMusicTime[static_cast<int>(type)]);
    }
}

void Game::SetMusicVolume(float volume, float duration) {
    if (_session->muted() || volume == SoundManager::GetVolume(SoundChannel::BG)) {
        return;
    }
    _targetMusicVolume = volume;
    Run(MusicFadeRoutine(volume, duration));
}

Platform::Routine Game::MusicFadeRoutine(float volume, float duration) {
    const double start = Now();
    const float startVolume = SoundManager::GetVolume(SoundChannel::BG);
    const float change = volume - startVolume;
    while (true) {
        const float progress =
            duration > 0 ? std::clamp(static_cast<float>((Now() - start) / duration), 0.0f, 1.0f) : 1.0f;
        if (_session->muted()) {
            SoundManager::SetVolume(SoundChannel::BG, 0);
            co_return;
        }
        SoundManager::SetVolume(SoundChannel::BG, startVolume + progress * change);
        if (progress >= 1) {
            co_return;
        }
        co_await Platform::WaitFrame();
    }
}

SoundInterface Game::PlayStinger(const std::string& sfx) {
    // Read before the fade down begins, since this is the level that the completion callback
    // restores over one second.
    _lastMusicVolume = SoundManager::GetVolume(SoundChannel::BG);
    SetMusicVolume(0.1f, 0.1f);
    SoundInterface sound = SoundManager::PlaySFX(sfx);
    sound.AddOnCompletedAction([this] { SetMusicVolume(_lastMusicVolume, 1); });
    return sound;
}

void Game::PlaySwish(float volume) {
    if (_session->muted()) {
        return;
    }
    SoundManager::PlaySFX(SWISH_SFX[Platform::Random::Range(0, static_cast<int>(SWISH_SFX.size()))])
        .setVolumeOverride(volume);
}

SoundInterface Game::PlaySFX(const std::string& sfx) {
    return SoundManager::PlaySFX(sfx);
}
