/*
 * Drives the keyboard focus through the engine's real input path and checks which control holds
 * it, whether it shows, and what Enter, Space and Escape do. The fixture builds buttons at known
 * places, queues key or pointer events, runs a frame so they take effect, and then compares the
 * focused node's name or the log of clicks. Having the focus and showing it are separate states:
 * the pointer hides the focus without always removing it. A second fixture adds a modal dialog in
 * front, which confines the focus while it is open.
 */
#include "TestEngine.h"

#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Notes every pointer event it receives, as a map building does.
class PointerLog : public Component, public PointerHandler {
public:
    explicit PointerLog(std::vector<std::string>& log) : _log(log) {}
    // Takes everything but scrolling, so a key press that stands in for a click can deliver its
    // whole sequence here.
    bool HandlesPointer(PointerEventType type) const override { return type != PointerEventType::Scroll; }
    void OnPointer(PointerEventType type, const PointerEventData&) override {
        static const std::map<PointerEventType, std::string> names = {{PointerEventType::Enter, "enter"},
                                                                      {PointerEventType::Exit, "exit"},
                                                                      {PointerEventType::Down, "down"},
                                                                      {PointerEventType::Up, "up"},
                                                                      {PointerEventType::Click, "click"}};
        // Types without an entry are logged as "drag"; the count check keeps at() from throwing
        // for them.
        _log.push_back(names.count(type) != 0 ? names.at(type) : "drag");
    }

private:
    std::vector<std::string>& _log;
};

// Member order matters: the input reference is bound from the engine declared above it, and the
// subscriptions come last so that they are released before the click log and the engine.
struct FocusTest : ::testing::Test {
    TestEngine t;
    UiInput& input = t.engine.input();
    std::vector<std::string> clicks;
    std::vector<Subscription> subs;

    // Both anchors sit on the same corner of the parent, so positions are plain coordinates from
    // there. The y coordinate grows downwards, as the arrow tests rely on.
    Node& Box(Node& parent, const std::string& name, Vec2 center, Vec2 size = {200, 80}) {
        Node& node = parent.AddChild(name);
        node.rect().anchorMin = node.rect().anchorMax = {0, 0};
        node.rect().position = center;
        node.rect().size = size;
        node.AddComponent<Image>();
        return node;
    }
    // Each click adds the button's name to the shared log, so a test can check both which buttons
    // were pressed and in what order. The name is copied into the handler, which outlives this
    // call.
    Button& MakeButton(Node& parent, const std::string& name, Vec2 center) {
        auto& button = Box(parent, name, center).AddComponent<Button>();
        subs.push_back(button.onClick.Subscribe([this, name] { clicks.push_back(name); }));
        return button;
    }
    // One whole keystroke: press and release are queued together and handled in a single frame, so
    // the result can be read as soon as this returns.
    void Key(Key key, bool shift = false) {
        t.engine.QueueInput(KeyEvent{key, true, false, {shift, false, false}});
        t.engine.QueueInput(KeyEvent{key, false, false, {shift, false, false}});
        t.Frame();
    }
    // Gives an empty name when nothing has the focus, so tests can compare without a null check.
    std::string Focused() {
        Focusable* f = input.focused();
        return f != nullptr ? FocusNavigation::NodeOf(*f).name() : "";
    }
    // Notes the focus after each press, so the first entry is where the first Tab led, not where
    // the focus was before.
    std::vector<std::string> TabAround(int presses, bool shift = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            // Key is also the fixture's method here, but a name before :: is looked up among types
            // and namespaces only, so Key::Tab is still the enum value.
            Key(Key::Tab, shift);
            seen.push_back(Focused());
        }
        return seen;
    }
};

TEST_F(FocusTest, TabFollowsTheTreeSkippingWhatCannotTakeFocusAndShiftTabGoesBack) {
    MakeButton(t.mid(), "A", {200, 100});
    // Three ways to be skipped: switched off itself, on an inactive node, or, as with the locked
    // group below, usable itself but under a parent group that is not.
    MakeButton(t.mid(), "Disabled", {200, 200}).setInteractable(false);
    MakeButton(t.mid(), "B", {200, 300});
    MakeButton(t.mid(), "Hidden", {200, 400}).node().SetActive(false);
    Node& locked = t.mid().AddChild("Locked");
    locked.AddComponent<CanvasGroup>().setInteractable(false);
    MakeButton(locked, "InLockedGroup", {200, 500});
    MakeButton(t.mid(), "C", {200, 600});
    t.Frame();
    EXPECT_EQ(Focused(), "");
    // Three controls can take the focus, so the fourth Tab wraps round to A; going back from A
    // then wraps the other way, to C.
    EXPECT_THAT(TabAround(4), ElementsAre("A", "B", "C", "A"));
    EXPECT_THAT(TabAround(2, true), ElementsAre("C", "B"));
}

TEST_F(FocusTest, FocusOrderComesBeforeTheTreeAndUnfocusableControlsAreLeftOut) {
    // The expected order and the left-out controls are set in the layout, not here, so a change to
    // that layout can break this test.
    ASSERT_NE(t.engine.layouts().Instantiate("Views/FocusDialog", t.mid()), nullptr);
    t.Frame();
    EXPECT_THAT(TabAround(4), ElementsAre("Yes", "No", "Close", "Yes"));
}

// One key press from a starting control. Where both names are the same, the focus is expected to
// stay put.
struct ArrowCase {
    const char* from;
    Platform::Key key;
    const char* to;
};

class ArrowTest : public FocusTest, public ::testing::WithParamInterface<ArrowCase> {};

// A two-row grid, the lower row shifted right: the arrows go to the nearest control that way and
// stay put at the edge.
TEST_P(ArrowTest, ArrowsMoveToTheNearestControlInThatDirection) {
    MakeButton(t.mid(), "TopLeft", {300, 300});
    MakeButton(t.mid(), "TopMiddle", {700, 300});
    MakeButton(t.mid(), "TopRight", {1100, 300});
    // The shift makes the neighbours uneven: from TopRight at x 1100, BottomRight is 100 to the
    // side and BottomLeft 700, so Down must choose BottomRight.
    MakeButton(t.mid(), "BottomLeft", {400, 700});
    MakeButton(t.mid(), "BottomRight", {1200, 700});
    t.Frame();
    // Tabs round to the starting control. The name must be one of the five above, since the loop
    // ends only when the focus arrives there.
    while (Focused() != GetParam().from) {
        Key(Key::Tab);
    }
    Key(GetParam().key);
    EXPECT_EQ(Focused(), GetParam().to);
    EXPECT_TRUE(input.focusVisible());
}

// Right from TopRight is the telling case: BottomRight lies 100 further right but 400 lower, and
// must not count as being to the right.
INSTANTIATE_TEST_SUITE_P(Grid, ArrowTest,
                         ::testing::Values(ArrowCase{"TopLeft", Key::Right, "TopMiddle"},
                                           ArrowCase{"TopMiddle", Key::Right, "TopRight"},
                                           ArrowCase{"TopRight", Key::Right, "TopRight"},
                                           ArrowCase{"TopLeft", Key::Down, "BottomLeft"},
                                           ArrowCase{"TopRight", Key::Down, "BottomRight"},
                                           ArrowCase{"BottomRight", Key::Up, "TopRight"},
                                           ArrowCase{"BottomRight", Key::Left, "BottomLeft"},
                                           ArrowCase{"TopLeft", Key::Up, "TopLeft"},
                                           ArrowCase{"TopMiddle", Key::Left, "TopLeft"}),
                         [](const auto& info) {
                             // Test names must be unique and several cases start from the same
                             // control, so the index is added: TopLeft_0, TopLeft_3 and TopLeft_7.
                             return std::string(info.param.from) + "_" + std::to_string(info.index);
                         });

TEST_F(FocusTest, TheFirstArrowFocusesTheFirstControlAndThePointerHidesTheFocus) {
    MakeButton(t.mid(), "A", {300, 300});
    MakeButton(t.mid(), "B", {700, 300});
    t.Frame();
    EXPECT_FALSE(input.focusVisible());
    // With nothing focused there is no place to move from, so the arrow's direction does not
    // matter and the first control is taken.
    Key(Key::Down);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(input.focusVisible());
    // A move over empty space is enough to hide the focus. A keeps it, so the keyboard can go on
    // from there.
    t.window.Push(PointerEvent{PointerPhase::Move, {10, 10}, 0});
    t.Frame();
    EXPECT_FALSE(input.focusVisible());
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusTest, EnterAndSpacePressTheFocusedControlAsAClickDoes) {
    MakeButton(t.mid(), "Go", {300, 300});
    auto& toggle = Box(t.mid(), "Switch", {700, 300}).AddComponent<Toggle>();
    std::vector<std::string> pointer;
    Node& building = Box(t.mid(), "Building", {1100, 300});
    building.AddComponent<PointerLog>(pointer);
    // Makes a node that is no button or toggle reachable by keys; the pointer log beside it then
    // records what a key press sends.
    building.AddComponent<FocusTarget>();
    t.Frame();
    Key(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "nothing had the focus";
    EXPECT_EQ(Focused(), "Go") << "a first Enter shows where the keys are, as a first Tab does";
    Key(Key::Enter);
    Key(Key::Space);
    EXPECT_THAT(clicks, ElementsAre("Go", "Go"));
    Key(Key::Tab);
    Key(Key::Space);
    EXPECT_TRUE(toggle.isOn());
    Key(Key::Enter);
    EXPECT_FALSE(toggle.isOn());
    Key(Key::Tab);
    Key(Key::Enter);
    // A single Enter plays a complete visit of the pointer, from entering to leaving, so a handler
    // written for the mouse needs no code for keys and is not left hovered or pressed.
    EXPECT_THAT(pointer, ElementsAre("enter", "down", "up", "click", "exit"));
}

TEST_F(FocusTest, AControlThatStopsBeingUsableLosesTheFocus) {
    Button& a = MakeButton(t.mid(), "A", {300, 300});
    MakeButton(t.mid(), "B", {700, 300});
    t.Frame();
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "A");
    a.setInteractable(false);
    // The focus moves when the frame runs, not inside the setter.
    t.Frame();
    EXPECT_EQ(Focused(), "B") << "the visible focus moves on to what can take it";
    Key(Key::Enter);
    EXPECT_THAT(clicks, ElementsAre("B"));
}

// Two buttons behind and a dialog with two of its own in front. The members are built after the
// base fixture, whose scene they need, and the front canvas before the dialog it holds.
struct ModalTest : FocusTest {
    Node& front = *t.scene().Find("FrontCanvas");
    Node& dialog = front.AddChild("Dialog");
    FocusScope* scope = nullptr;

    void SetUp() override {
        MakeButton(t.mid(), "Behind1", {300, 300});
        MakeButton(t.mid(), "Behind2", {700, 300});
        MakeButton(dialog, "Okay", {900, 600});
        MakeButton(dialog, "Close", {1300, 600});
        scope = &dialog.AddComponent<FocusScope>();
        // The dialog starts closed, so each test decides what has the focus before it opens.
        dialog.SetActive(false);
        t.Frame();
    }
};

TEST_F(ModalTest, AModalScopeKeepsTheFocusAndGivesItBackWhenItCloses) {
    Key(Key::Tab);
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "Behind2");
    dialog.SetActive(true);
    t.Frame();
    EXPECT_EQ(Focused(), "Okay");
    // Okay already has the focus, so the first Tab gives Close; with two controls in the scope the
    // presses then alternate.
    EXPECT_THAT(TabAround(3), ElementsAre("Close", "Okay", "Close"));
    Key(Key::Left);
    EXPECT_EQ(Focused(), "Okay");
    // Behind2 lies up and to the left of Okay and would be a candidate if the scope did not shut
    // it out.
    Key(Key::Up);
    EXPECT_EQ(Focused(), "Okay") << "what is behind the dialog is out of reach";
    dialog.SetActive(false);
    t.Frame();
    // The focus returns to the control that had it before, not to the first one on the screen,
    // which would be Behind1.
    EXPECT_EQ(Focused(), "Behind2");
}

TEST_F(ModalTest, ADialogOpenedAfterTheMouseFocusesItsFirstControlUnshownSoEnterAnswersIt) {
    // A click where no control is: it leaves nothing focused and the focus hidden.
    t.window.Push(PointerEvent{PointerPhase::Down, {5, 5}, 0});
    t.window.Push(PointerEvent{PointerPhase::Up, {5, 5}, 0});
    t.Frame();
    EXPECT_EQ(Focused(), "") << "the screen behind waits for a key";
    dialog.SetActive(true);
    t.Frame();
    EXPECT_EQ(Focused(), "Okay");
    EXPECT_FALSE(input.focusVisible());
    // The first Tab only reveals the focus. Had it moved as well, the player would see Close first
    // and never learn that Okay was chosen.
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "Okay") << "the first Tab shows where the focus is";
    EXPECT_TRUE(input.focusVisible());
    Key(Key::Enter);
    EXPECT_THAT(clicks, ElementsAre("Okay"));
}

TEST_F(ModalTest, EnterAnswersADialogTheMouseLeftUnfocused) {
    t.window.Push(PointerEvent{PointerPhase::Down, {5, 5}, 0});
    t.window.Push(PointerEvent{PointerPhase::Up, {5, 5}, 0});
    // The dialog opens in the same frame as the click. A single Enter still answers it, because
    // the scope has focused Okay by itself; on a screen without a scope the first Enter only shows
    // the focus.
    dialog.SetActive(true);
    t.Frame();
    Key(Key::Enter);
    EXPECT_THAT(clicks, ElementsAre("Okay"));
}

TEST_F(ModalTest, EscapeDoesNothingWithoutACancelAndNeverReachesWhatIsCovered) {
    Node* page = t.engine.layouts().Instantiate("Views/FocusDialog", t.mid());
    ASSERT_NE(page, nullptr);
    int closed = 0;
    // Counts presses of the page's own cancel button, which Escape triggers through its normal
    // click.
    subs.push_back(page->Find("Panel/Close")->GetComponent<Button>()->onClick.Subscribe([&] { ++closed; }));
    dialog.SetActive(true);
    t.Frame();
    // The page behind does have a cancel, but the open dialog takes the key and does not pass it
    // on.
    Key(Key::Escape);
    EXPECT_EQ(closed, 0) << "the dialog in front has no cancel";
    dialog.SetActive(false);
    t.Frame();
    Key(Key::Escape);
    EXPECT_EQ(closed, 1);
    page->Find("Panel/Close")->SetActive(false);
    t.Frame();
    Key(Key::Escape);
    EXPECT_EQ(closed, 1) << "a hidden cancel is not pressed";
}

TEST_F(FocusTest, AScopeThatSharesKeepsThoseControlsInReachAfterItsOwn) {
    Node* page = t.engine.layouts().Instantiate("Views/FocusReading", t.mid());
    ASSERT_NE(page, nullptr);
    t.Frame();
    EXPECT_THAT(TabAround(3), ElementsAre("Continue", "Mute", "Continue")) << "the map is out of reach";
    // Mute is shared from this branch, so hiding it leaves one control in the cycle and Tab comes
    // back to Continue each time.
    page->Find("Buttons")->SetActive(false);
    t.Frame();
    EXPECT_THAT(TabAround(2), ElementsAre("Continue", "Continue")) << "hidden, they drop out";
}

TEST_F(FocusTest, TheRingFollowsTheFocusedControlWhileTheFocusShows) {
    Node& layer = t.scene().root().AddChild("FocusCanvas");
    layer.AddComponent<Canvas>().setSortOrder(100);
    // This child is the frame that gets shown, hidden and moved; the ring component sits on its
    // parent.
    Node& ring = layer.AddChild("Ring");
    layer.AddComponent<FocusRing>();
    MakeButton(t.mid(), "A", {300, 300});
    MakeButton(t.mid(), "B", {1000, 800});
    t.Frame();
    EXPECT_FALSE(ring.activeSelf());
    // Two targets far apart show that the ring moves with the focus and is not just placed once.
    for (const char* name : {"A", "B"}) {
        Key(Key::Tab);
        ASSERT_TRUE(ring.activeSelf());
        const Rect target = UiTree::ScreenBounds(*t.mid().Find(name));
        const Rect drawn = UiTree::ScreenBounds(ring);
        // The ring stands 8 outside the control on each side, so it starts 8 earlier and is 16
        // larger both ways: a target of 200 by 80 gets a ring of 216 by 96.
        EXPECT_NEAR(drawn.x, target.x - 8, 0.01f) << name;
        EXPECT_NEAR(drawn.y, target.y - 8, 0.01f) << name;
        EXPECT_NEAR(drawn.width, target.width + 16, 0.01f) << name;
        EXPECT_NEAR(drawn.height, target.height + 16, 0.01f) << name;
    }
    // Pressing the pointer on empty space hides the focus, and the ring must go with it.
    t.window.Push(PointerEvent{PointerPhase::Down, {5, 5}, 0});
    t.Frame();
    EXPECT_FALSE(ring.activeSelf());
}

} // namespace
