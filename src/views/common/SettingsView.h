#pragma once

#include "flow/TimeLimit.h"
#include "platform/event/Subscription.h"
#include "platform/scene/ComponentName.h"
#include "platform/view/BaseView.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Button;
class Toggle;
} // namespace Platform

// The player's settings: music and effects volume, mute, full screen, text size, reduced motion and
// the time limit, each a row of choices that takes effect and is kept as soon as it is picked.
// Opened from the title menu and the HUD; while it is open over a year, the year's clock waits.
// Layout children: Panel/Rows/<Row>/Choices/<Choice> (Toggle), Panel/Back (Button).
class SettingsView : public Platform::BaseView {
    FT_COMPONENT(SettingsView)

public:
    static constexpr int VOLUME_STEPS[] = {0, 25, 50, 75, 100};

    bool Show() override;
    bool Hide() override;

protected:
    void Awake() override;

private:
    struct Choice {
        Platform::Toggle* toggle = nullptr;
        std::function<bool()> chosen;
        std::function<void()> choose;
        Platform::Subscription changed;
    };

    void AddChoice(const std::string& row, const std::string& name, std::function<bool()> chosen,
                   std::function<void()> choose);
    void AddSwitch(const std::string& row, std::function<bool()> on, std::function<void(bool)> set);
    void ShowValues();

    std::vector<Choice> _choices;
    Platform::Button* _buttonBack = nullptr;
    Platform::Subscription _backClick;
    Platform::Subscription _changed;
    bool _pausedClock = false;
    bool _showing = false;
};
