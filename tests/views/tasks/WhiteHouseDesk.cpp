/*
 * Turns player actions into clicks or key presses on node paths, then advances the world until the
 * screen has caught up. Enter comes first, TakePaper brings up a paper, and Sign, Veto, Okay and
 * Stamp act on it. In keyboard mode Press goes through KeyPress, which tabs to the control before
 * it sends the key.
 */
#include "WhiteHouseDesk.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "views/tasks/WhiteHouseView.h"

#include <gtest/gtest.h>

namespace {

// Long enough for every line of the longest shipped bill to be judged.
constexpr float JUDGING_SECONDS = 40;
// More than every control the screen shows at once.
constexpr int MAX_TABS = 40;

} // namespace

bool WhiteHouseDesk::Enter() {
    auto* view = _world.View<WhiteHouseView>();
    if (view == nullptr || !view->Show()) {
        return false;
    }
    _world.Seconds(0.6f);
    return true;
}

bool WhiteHouseDesk::Press(const std::string& path, Platform::Key key) {
    // The mouse path ignores `key`; a click is the same whichever key the caller names.
    if (_input == Input::Mouse) {
        return _world.Click(path);
    }
    const bool pressed = KeyPress(path, key);
    EXPECT_TRUE(pressed) << "the keyboard does not reach " << path;
    return pressed;
}

bool WhiteHouseDesk::TakePaper() {
    if (!Press(NEXT)) {
        return false;
    }
    // Either kind of paper will do. The normalized time must reach 1, so the wait ends when
    // PaperOn has played through, not when it starts.
    return _world.RunUntil(
        [this] {
            return (_world.Active(LAW) || _world.Active(LETTER)) &&
                   _world.AnimatorAt(VIEW)->IsInState("PaperOn", 5) &&
                   _world.AnimatorAt(VIEW)->normalizedTime(5) >= 1;
        },
        3);
}

bool WhiteHouseDesk::Thumb(int row, bool up) {
    const bool clicked = Press(Row(row) + (up ? "/Up" : "/Down"), Platform::Key::Space);
    _world.Tick();
    return clicked;
}

bool WhiteHouseDesk::Decide(const std::string& button) {
    if (!Press(button)) {
        return false;
    }
    return _world.RunUntil([this] { return _world.Active(OKAY); }, JUDGING_SECONDS);
}

bool WhiteHouseDesk::Sign() {
    return Decide(SIGN);
}

bool WhiteHouseDesk::Veto() {
    return Decide(VETO);
}

bool WhiteHouseDesk::MailboxBack() {
    auto* view = _world.View<WhiteHouseView>();
    // A closed screen counts as back, because a stamp that fills the queue makes the screen leave
    // by itself.
    return _world.RunUntil(
        [this, view] { return !view->visible() || view->mainControls().buttonLeave->interactable(); }, 5);
}

bool WhiteHouseDesk::Okay() {
    return Press(OKAY) && MailboxBack();
}

bool WhiteHouseDesk::Stamp(bool inPerson) {
    return Press(inPerson ? PRESIDENT : SECRETARY) && MailboxBack();
}

bool WhiteHouseDesk::Leave() {
    if (_input == Input::Mouse) {
        return _world.Click(LEAVE);
    }
    _world.world.Key(Platform::Key::Escape);
    return true;
}

bool WhiteHouseDesk::Focused(const std::string& path) const {
    const auto* focused = dynamic_cast<const Platform::Component*>(_world.world.engine.input().focused());
    return focused != nullptr && &focused->node() == _world.world.harness.Find(path);
}

bool WhiteHouseDesk::TabTo(const std::string& path) {
    // Focus is tested before each Tab, so a control already in focus costs no press; the bound
    // ends the loop when the path is never reached.
    for (int presses = 0; presses < MAX_TABS && !Focused(path); ++presses) {
        _world.world.Key(Platform::Key::Tab);
    }
    return Focused(path);
}

bool WhiteHouseDesk::KeyPress(const std::string& path, Platform::Key key) {
    if (!TabTo(path)) {
        return false;
    }
    _world.world.Key(key);
    _world.Tick();
    return true;
}
