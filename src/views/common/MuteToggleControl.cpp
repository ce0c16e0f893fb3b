/*
 * Keeps a pair of buttons and the sound channel volumes in step with the session's mute flag. A
 * click on either button goes through Toggle, which changes the flag and then calls Apply; changes
 * made elsewhere reach Apply through the session's onMute event, and OnEnable applies the current
 * flag whenever the control appears. Awake must bind both buttons first, because Apply uses them
 * unchecked.
 */
#include "views/common/MuteToggleControl.h"

#include "audio/SoundManager.h"
#include "flow/Game.h"
#include "flow/PlayerPreferences.h"
#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundManager;

void MuteToggleControl::Configure(const Platform::LayoutFields& fields) {
    _onPath = fields.String("on", _onPath);
    _offPath = fields.String("off", _offPath);
}

void MuteToggleControl::Awake() {
    _on = Bind<Platform::Button>(_onPath);
    _off = Bind<Platform::Button>(_offPath);
    _onClick = _on->onClick.Subscribe([this] { Toggle(); });
    _offClick = _off->onClick.Subscribe([this] { Toggle(); });
    if (Game::instance) {
        SubscribeSession();
        _sessionReplaced =
            Game::instance->onSessionReplaced.Subscribe([this](GameSession&) { SubscribeSession(); });
    }
}

// Runs again for each replacement session: assigning _mute replaces the subscription to the former
// one.
void MuteToggleControl::SubscribeSession() {
    _mute = Game::instance->session().onMute.Subscribe([this](bool muted) {
        if (!_ignoreEvent) {
            Apply(muted);
        }
    });
}

void MuteToggleControl::OnEnable() {
    if (Game::instance) {
        Apply(Game::instance->session().muted());
    }
}

void MuteToggleControl::Toggle() {
    if (!Game::instance) {
        return;
    }
    GameSession& session = Game::instance->session();
    // While this is set, an onMute raised by the change below is skipped, leaving the single Apply
    // at the end.
    _ignoreEvent = true;
    // The switch is the settings' mute, so the choice is kept for the next start too.
    if (PlayerPreferences::instance != nullptr) {
        PlayerPreferences::instance->SetMuted(!session.muted());
    } else {
        session.setMuted(!session.muted());
    }
    _ignoreEvent = false;
    Apply(session.muted());
}

// Unmuting returns music to the game's target volume, or to 1 without a game, while the other
// channels return to 1.
void MuteToggleControl::Apply(bool muted) {
    SoundManager::SetVolume(SoundChannel::BG,
                            muted ? 0 : (Game::instance ? Game::instance->targetMusicVolume() : 1));
    SoundManager::SetVolume(SoundChannel::SFX, muted ? 0 : 1);
    SoundManager::SetVolume(SoundChannel::VOICE, muted ? 0 : 1);
    _on->node().SetActive(!muted);
    _off->node().SetActive(muted);
}
