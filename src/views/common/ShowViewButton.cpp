/*
 * Turns a button click into a Show or Hide call on a view found by name. The layout fields are
 * read first, since the button's path comes from them, and the mode then picks the branch at each
 * click. When the pause option is set, the turn timer is stopped or started before the view call.
 */
#include "views/common/ShowViewButton.h"

#include "flow/Game.h"
#include "platform/resource/LayoutFields.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/view/ViewManager.h"

void ShowViewButton::Configure(const Platform::LayoutFields& fields) {
    _buttonPath = fields.String("button", _buttonPath);
    _view = fields.String("view", _view);
    _pauseGame = fields.Bool("pauseGame", _pauseGame);
    // The current mode serves as the default, so an absent field keeps it; an unknown word is
    // reported and keeps it too.
    const std::string mode = fields.String("mode", _mode == Mode::Show ? "Show" : "Hide");
    if (mode == "Show") {
        _mode = Mode::Show;
    } else if (mode == "Hide") {
        _mode = Mode::Hide;
    } else {
        fields.Error("mode", "expected Show or Hide");
    }
}

void ShowViewButton::Awake() {
    _button = Bind<Platform::Button>(_buttonPath);
    _click = _button->onClick.Subscribe([this] { OnClick(); });
}

// Looked up on each call, so the view may be loaded after this button. A missing manager and a
// missing view both give null, which callers must test.
Platform::BaseView* ShowViewButton::Target() const {
    Platform::ViewManager* manager = Platform::ViewManager::instance;
    Platform::BaseView* target = manager != nullptr ? manager->GetView(_view) : nullptr;
    if (target == nullptr) {
        Platform::Log::Error("ShowViewButton: " + _view + " is not loaded!");
    }
    return target;
}

void ShowViewButton::OnClick() {
    Game* game = Game::instance;
    if (_mode == Mode::Show) {
        if (_pauseGame && game != nullptr) {
            // Read before Stop, so it records the clock's state from before this click.
            _wasPaused = !game->turnTimer().active();
            game->turnTimer().Stop();
        }
        if (Platform::BaseView* target = Target()) {
            target->Show();
        }
        return;
    }
    if (_pauseGame && !_wasPaused && game != nullptr) {
        game->turnTimer().Start();
    }
    if (Platform::BaseView* target = Target()) {
        target->Hide();
    }
}
