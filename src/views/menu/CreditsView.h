#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

namespace Platform {
class Button;
}

// The credits as a slowly crawling list the player can drag; the back button closes it and the
// title menu, which listens for the hide, comes back.
class CreditsView : public Platform::BaseView {
    FT_COMPONENT(CreditsView)

protected:
    void Awake() override;

private:
    Platform::Button* _buttonBack = nullptr;
    Platform::Subscription _backClick;
};
