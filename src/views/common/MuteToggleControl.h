#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {
class Button;
}

// The sound on/off switch: two buttons, one shown at a time. It keeps the session's `muted` flag and
// sets the channel volumes of the sound manager.
// Layout: <MuteToggleControl on="On" off="Off"/>, the paths of the two buttons.
class MuteToggleControl : public Platform::Component {
    FT_COMPONENT(MuteToggleControl)

public:
    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Toggle();
    void Apply(bool muted);
    void SubscribeSession();

    std::string _onPath = "On";
    std::string _offPath = "Off";
    Platform::Button* _on = nullptr;
    Platform::Button* _off = nullptr;
    bool _ignoreEvent = false;
    Platform::Subscription _mute;
    Platform::Subscription _sessionReplaced;
    Platform::Subscription _onClick;
    Platform::Subscription _offClick;
};
