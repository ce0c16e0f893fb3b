/*
 * Places boxes at known points of the reference screen, queues pointer events and checks which
 * node is hit and what its button or scroll view does with them. The ray cast is tested first,
 * directly, since clicks, hovering and dragging all start from the node it finds. The other tests
 * push events that take effect when a frame runs, several in one frame if need be, and read the
 * result from subscriptions and component state. Pointer 0 acts as the mouse and other ids as
 * fingers.
 */
#include "TestEngine.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/VerticalLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// A box of the given size centred at a point of the 1920x1080 reference.
Node& Box(Node& parent, const std::string& name, Vec2 center, Vec2 size) {
    Node& node = parent.AddChild(name);
    // Anchoring to the corner makes the position count from the parent's corner, so the centre of
    // a child box is given in its parent's pixels, not the screen's.
    node.rect().anchorMin = node.rect().anchorMax = {0, 0};
    node.rect().position = center;
    node.rect().size = size;
    node.AddComponent<Image>();
    return node;
}

struct PointerTest : ::testing::Test {
    TestEngine t;
    UiInput& input = t.engine.input();

    void Pointer(PointerPhase phase, Vec2 at, int id = 0) { t.window.Push(PointerEvent{phase, at, id}); }
};

TEST_F(PointerTest, RaycastFindsTheFrontMostVisibleTarget) {
    Node& back = Box(*t.scene().Find("BackCanvas"), "Back", {500, 500}, {400, 400});
    Node& under = Box(t.mid(), "Under", {500, 500}, {200, 200});
    Node& over = Box(t.mid(), "Over", {500, 500}, {100, 100});
    Node& ghost = Box(over, "Ghost", {50, 50}, {100, 100});
    // Ghost covers Over completely and is drawn after it, so it would win the ray cast were it not
    // switched off as a target.
    ghost.GetComponent<Image>()->setRaycastTarget(false);

    EXPECT_EQ(input.Raycast({500, 500}), &over);
    // The boxes share a centre but differ in width: Over ends at x 550, Under at 600 and Back at
    // 700. Moving right therefore uncovers them one at a time.
    EXPECT_EQ(input.Raycast({580, 500}), &under);
    EXPECT_EQ(input.Raycast({680, 500}), &back);
    EXPECT_EQ(input.Raycast({900, 900}), nullptr);
    over.SetActive(false);
    EXPECT_EQ(input.Raycast({500, 500}), &under);
    Node& front = Box(*t.scene().Find("FrontCanvas"), "Front", {500, 500}, {10, 10});
    EXPECT_EQ(input.Raycast({500, 500}), &front);
    // The front box stays visible but no longer blocks, so the ray goes on to what lies below it.
    // Over is inactive by now, which leaves Under.
    front.AddComponent<CanvasGroup>().setBlocksRaycasts(false);
    EXPECT_EQ(input.Raycast({500, 500}), &under);
}

TEST_F(PointerTest, MasksClipTargetsAndRotationIsHonoured) {
    Node& viewport = Box(t.mid(), "Viewport", {500, 500}, {100, 100});
    viewport.AddComponent<RectMask>();
    Node& content = Box(viewport, "Content", {50, 50}, {400, 400});
    EXPECT_EQ(input.Raycast({500, 500}), &content);
    // Content reaches from 300 to 700, but its parent's mask cuts it to 450 to 550, so at x 600
    // there is nothing to hit.
    EXPECT_EQ(input.Raycast({600, 500}), nullptr);

    Node& bar = Box(t.mid(), "Bar", {1200, 500}, {400, 20});
    EXPECT_EQ(input.Raycast({1200, 400}), nullptr);
    bar.rect().rotation = 90;
    // Unrotated, the bar covers y 490 to 510. A quarter turn makes it reach from 300 to 700, so
    // both 400 and 650 now fall inside.
    EXPECT_EQ(input.Raycast({1200, 400}), &bar);
    EXPECT_TRUE(UiInput::Contains(bar, {1200, 650}));
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });

    Pointer(PointerPhase::Down, {500, 500});
    t.Frame();
    EXPECT_TRUE(button.pressed());
    // The release is a little off the press but over the same button, which is what counts for a
    // click.
    Pointer(PointerPhase::Up, {510, 505});
    t.Frame();
    EXPECT_EQ(clicks, 1);

    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Up, {900, 900}); // released elsewhere
    t.Frame();
    EXPECT_EQ(clicks, 1);
    // A release elsewhere gives no click, yet it must still end the pressed state, or the button
    // would stay down.
    EXPECT_FALSE(button.pressed());

    button.setInteractable(false);
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Up, {500, 500});
    t.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
}

TEST_F(PointerTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    // With this off, a finger that lands while another is down is ignored from press to release.
    input.multiTouch = false;
    Node& left = Box(t.mid(), "Left", {500, 500}, {200, 100});
    Node& right = Box(t.mid(), "Right", {1200, 500}, {200, 100});
    int leftClicks = 0;
    int rightClicks = 0;
    auto l = left.AddComponent<Button>().onClick.Subscribe([&] { ++leftClicks; });
    auto r = right.AddComponent<Button>().onClick.Subscribe([&] { ++rightClicks; });

    Pointer(PointerPhase::Down, {500, 500}, 1);
    Pointer(PointerPhase::Down, {1200, 500}, 2); // a second finger while the first is down
    Pointer(PointerPhase::Up, {1200, 500}, 2);
    Pointer(PointerPhase::Up, {500, 500}, 1);
    t.Frame();
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);

    Pointer(PointerPhase::Down, {1200, 500}, 2); // once the first has lifted, another finger counts
    Pointer(PointerPhase::Up, {1200, 500}, 2);
    t.Frame();
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(PointerTest, ClickOnAChildGoesToTheNearestButtonAbove) {
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    // The label covers the point that is pressed but has no button of its own, so the click is
    // passed up through the parents to the first button.
    Box(node, "Label", {100, 50}, {150, 50});
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Up, {500, 500});
    t.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, MouseEnterAndExitFollowTheHoveredChainAndTintTheButton) {
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    std::vector<std::string> seen;
    auto sub = button.onPointerEvent.Subscribe([&](PointerEventType type, const PointerEventData&) {
        // Other event types get an entry of their own, so an unexpected one would make the
        // comparison at the end fail.
        seen.push_back(type == PointerEventType::Enter  ? "enter"
                       : type == PointerEventType::Exit ? "exit"
                                                        : "other");
    });
    Box(node, "Child", {100, 50}, {50, 50});
    Pointer(PointerPhase::Move, {500, 500}); // over the child: the button is in the chain
    t.Frame();
    EXPECT_TRUE(button.hovered());
    EXPECT_EQ(node.GetComponent<Image>()->tint(), button.hoverColor);
    // The child spans x 475 to 525 and the button 400 to 600, so this move leaves the child but
    // stays on the button. No exit and no second enter may follow.
    Pointer(PointerPhase::Move, {560, 500}); // still over the button only
    Pointer(PointerPhase::Move, {900, 900});
    t.Frame();
    EXPECT_FALSE(button.hovered());
    EXPECT_THAT(seen, ElementsAre("enter", "exit"));
}

TEST_F(PointerTest, AButtonAppearingUnderARestingMouseIsHovered) {
    Pointer(PointerPhase::Move, {500, 500});
    t.Frame();
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    // No pointer event was pushed since the button appeared; the frame checks again what lies
    // under the last known position.
    t.Frame();
    EXPECT_TRUE(button.hovered());
    node.SetActive(false);
    t.Frame();
    node.SetActive(true);
    // Hiding the button cleared its hover, and switching it on doesn't restore it by itself, as no
    // frame has run since.
    EXPECT_FALSE(button.hovered());
}

TEST_F(PointerTest, TouchEntersOnPressAndExitsOnRelease) {
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    Pointer(PointerPhase::Move, {500, 500}, 1); // a finger hovering does not exist
    t.Frame();
    EXPECT_FALSE(button.hovered());
    Pointer(PointerPhase::Down, {500, 500}, 1);
    // For a finger, hovering begins with the press and ends with the release, since it has no
    // position in between touches.
    t.Frame();
    EXPECT_TRUE(button.hovered());
    Pointer(PointerPhase::Up, {500, 500}, 1);
    t.Frame();
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DraggingAScrollListScrollsAndCancelsTheClickOnItsButton) {
    Node& view = Box(t.mid(), "List", {500, 500}, {400, 200});
    view.AddComponent<RectMask>();
    Node& content = view.AddChild("Content");
    // The content is as wide as the view, since its anchors span it and its own width is 0, and it
    // hangs from the top edge with a height of 600.
    content.rect().anchorMin = {0, 0};
    content.rect().anchorMax = {1, 0};
    content.rect().pivot = {0.5f, 0};
    content.rect().size = {0, 600};
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& item = Box(content, "Item", {200, 100}, {400, 200});
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });
    // Content of 600 in a view of 200 leaves 400 to scroll; position 1 means the top.
    EXPECT_FLOAT_EQ(scroll.scrollableHeight(), 400);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    Pointer(PointerPhase::Down, {500, 550});
    Pointer(PointerPhase::Move, {500, 500});
    Pointer(PointerPhase::Move, {500, 450});
    Pointer(PointerPhase::Up, {500, 450});
    t.Frame();
    // The item has moved up with the drag and still lies under the release point, so it is the
    // dragging that cancels the click, not where the pointer was let go.
    EXPECT_EQ(clicks, 0);
    // The pointer went up by 100 of the 400 that can be scrolled, so the position falls from 1 to
    // 0.75 and the content moves to -100.
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(content.rect().position.y, -100);

    t.window.Push(WheelEvent{{500, 500}, 1});
    t.Frame();
    // One notch of the wheel adds 0.15, which is 60 of the 400 pixels, back towards the top.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.9f, 1e-5);
    // Values outside 0 to 1 are clamped, so -3 ends at the bottom.
    scroll.setVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST_F(PointerTest, AVerticalLayoutStacksActiveChildrenAndSizesTheScrollContent) {
    Node& view = Box(t.mid(), "List", {500, 500}, {400, 200});
    Node& content = view.AddChild("Content");
    content.rect().anchorMin = {0, 0};
    content.rect().anchorMax = {1, 0};
    content.rect().pivot = {0.5f, 0};
    auto& stack = content.AddComponent<VerticalLayout>();
    stack.spacing = 10;
    stack.paddingTop = 5;
    stack.paddingBottom = 5;
    auto& scroll = view.AddComponent<ScrollRect>();
    std::vector<Node*> rows;
    for (int i = 0; i < 4; ++i) {
        Node& row = content.AddChild("Row" + std::to_string(i));
        row.rect().size = {0, 100};
        rows.push_back(&row);
    }
    rows[2]->SetActive(false);
    // The hidden row takes neither height nor spacing. The tops are 5, then 5 + 100 + 10 = 115,
    // then 225, and the content ends at 225 + 100 + 5 = 330.
    stack.Arrange();
    EXPECT_FLOAT_EQ(rows[0]->rect().position.y, 5);
    EXPECT_FLOAT_EQ(rows[1]->rect().position.y, 115);
    EXPECT_FLOAT_EQ(rows[3]->rect().position.y, 225);
    EXPECT_FLOAT_EQ(content.resolvedSize().y, 330);
    // The scroll view follows the size the layout has set: 330 less the view's 200 leaves 130.
    EXPECT_FLOAT_EQ(scroll.scrollableHeight(), 130);
}

TEST_F(PointerTest, AButtonThatDestroysItselfOnClickIsSafe) {
    Node& node = Box(t.mid(), "Button", {500, 500}, {200, 100});
    auto& button = node.AddComponent<Button>();
    // The node, and the button whose event is just being raised, are gone when this handler
    // returns. The button reference must not be used after that, and the subscription itself
    // outlives the event it belongs to.
    auto sub = button.onClick.Subscribe([&] { node.DestroyImmediate(); });
    Pointer(PointerPhase::Move, {500, 500});
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Up, {500, 500});
    // This move comes after the button's end in the same frame and would normally bring it an exit
    // event, so input must have let go of the destroyed node by then.
    Pointer(PointerPhase::Move, {900, 900});
    t.Frames(2);
    EXPECT_EQ(t.scene().Find("MidCanvas/Button"), nullptr);
}

} // namespace
