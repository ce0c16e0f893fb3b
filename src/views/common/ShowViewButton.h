#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>

namespace Platform {
class BaseView;
class Button;
} // namespace Platform

// Opens or closes a view when its button is clicked, optionally pausing the turn clock meanwhile.
// Layout: <ShowViewButton view="HelpView" mode="Show" pauseGame="true" button="."/>; the view is
// looked up by class at the click, the button defaults to the one on this node.
class ShowViewButton : public Platform::Component {
    FT_COMPONENT(ShowViewButton)

public:
    enum class Mode { Show = 0, Hide = 1 };

    Mode mode() const { return _mode; }
    void setMode(Mode mode) { _mode = mode; }
    bool pauseGame() const { return _pauseGame; }
    void setPauseGame(bool pause) { _pauseGame = pause; }
    const std::string& view() const { return _view; }
    void setView(std::string className) { _view = std::move(className); }
    bool wasPaused() const { return _wasPaused; }

    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    void OnClick();
    Platform::BaseView* Target() const;

    std::string _buttonPath = ".";
    std::string _view;
    bool _pauseGame = false;
    Mode _mode = Mode::Show;
    bool _wasPaused = false;
    Platform::Button* _button = nullptr;
    Platform::Subscription _click;
};
