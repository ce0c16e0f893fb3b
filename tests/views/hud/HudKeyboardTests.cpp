/*
 * Plays the map through key presses and checks where the focus lands, by comparing the scene path
 * of the focused node. The fixture adds the focus ring and two queued tasks before any test runs,
 * so cards and ring are there to be found. TabTo brings the focus to a path, Press then acts on
 * it, and the result is read from the session, the player or a view. RingAroundFocus can be asked
 * after any step, as it looks at whatever holds the focus then.
 */
#include "HudWorld.h"

#include "map/Waypoint.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"
#include "views/hud/HudView.h"
#include "views/hud/QueuedTaskControl.h"
#include "views/hud/SidebarControl.h"
#include "views/hud/TaskQueueControl.h"
#include "views/map/HelpView.h"
#include "views/map/PlayerControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The map and its HUD played with the keyboard alone: Tab reaches every control with the focus ring
// drawn around it, and Enter uses it.
namespace {

using Platform::Key;

// The closing slash matters: tests append a control's name to it and also cut it off again to get
// the bare name.
const std::string BUTTONS = std::string(HudWorld::HUD) + "/Buttons/";
// The full round is 15 stops, five HUD controls and ten buildings, so 40 presses go round twice
// and ten stops further.
constexpr int MORE_TABS_THAN_STOPS = 40;

class HudKeyboardTest : public ::testing::Test {
protected:
    HudKeyboardTest() {
        // RingAroundFocus looks the ring up by path in the scene, so it has to be in place before
        // the first check.
        world.map.world.engine.layouts().Instantiate("Prefabs/FocusRing",
                                                     world.map.world.engine.scene().root());
        GameSession& session = world.map.game.session();
        // These ids are what CardPath searches for; the half second played afterwards gives the
        // queue time to take the tasks in.
        session.AddPlayerTask("BillKids01", -1);
        session.AddPlayerTask("BillKids02", -1);
        world.Play(0.5f);
    }

    void Press(Key key) { world.map.world.Key(key); }
    std::string Focused() const {
        const Platform::Focusable* f = world.map.world.engine.input().focused();
        // No focus gives an empty string, which differs from every real path, so TabTo goes on
        // pressing.
        return f != nullptr ? Platform::FocusNavigation::NodeOf(*f).path() : "";
    }
    void TabTo(const std::string& path) {
        // Nothing is pressed when the focus is already there. The limit keeps an unreachable path
        // from looping forever, and the assertion below then reports it.
        for (int i = 0; i < MORE_TABS_THAN_STOPS && Focused() != path; ++i) {
            Press(Key::Tab);
        }
        ASSERT_EQ(Focused(), path);
    }
    std::string CardPath(const std::string& taskId) const {
        // Found by task id, so tests need not know the order of the queue; an unknown id gives an
        // empty path.
        for (const QueuedTaskControl* card : world.hud().sidebarControl()->taskQueueControl()->queue()) {
            if (card->taskId() == taskId) {
                return card->node().path();
            }
        }
        return "";
    }
    // The ring is drawn and encloses the focused control.
    ::testing::AssertionResult RingAroundFocus() const {
        const Platform::Node* ring = world.map.world.harness.Find("FocusCanvas/Ring");
        const Platform::Focusable* f = world.map.world.engine.input().focused();
        if (ring == nullptr || f == nullptr || !ring->activeInHierarchy()) {
            return ::testing::AssertionFailure() << "no ring on " << Focused();
        }
        const Platform::Rect drawn = Platform::UiTree::ScreenBounds(*ring);
        const Platform::Rect target = Platform::UiTree::ScreenBounds(Platform::FocusNavigation::NodeOf(*f));
        // All four edges are compared, and touching edges count as enclosed: a ring from 90 to 210
        // holds a control from 100 to 200.
        if (drawn.x > target.x || drawn.y > target.y || drawn.x + drawn.width < target.x + target.width ||
            drawn.y + drawn.height < target.y + target.height) {
            return ::testing::AssertionFailure() << "the ring misses " << Focused();
        }
        return ::testing::AssertionSuccess();
    }

    HudWorld world;
};

TEST_F(HudKeyboardTest, TabReachesEveryHudControlAndBuildingWithTheRingAroundEach) {
    std::set<std::string> reached;
    for (int i = 0; i < MORE_TABS_THAN_STOPS; ++i) {
        Press(Key::Tab);
        EXPECT_TRUE(RingAroundFocus());
        // A set, so the second time round adds nothing. Comparing it whole fails on a control
        // never reached and also on a stop nobody listed.
        reached.insert(Focused());
    }
    std::set<std::string> expected = {BUTTONS + "Help", BUTTONS + "Settings", BUTTONS + "Sound/On",
                                      CardPath("BillKids01"), CardPath("BillKids02")};
    for (const char* building : {"Airport", "Capitol", "Defense", "Education", "Energy", "Health", "Security",
                                 "State", "Treasury", "WhiteHouse"}) {
        expected.insert(std::string(MapWorld::OBJECTS) + building);
    }
    EXPECT_EQ(reached, expected);
}

TEST_F(HudKeyboardTest, TabCrossesTheMapFromWestToEastThenTheButtonsFromLeftToRight) {
    const std::string objects = MapWorld::OBJECTS;
    std::vector<std::string> buildings;
    std::vector<std::string> buttons;
    std::vector<float> west;
    std::set<std::string> seen;
    for (int i = 0; i < MORE_TABS_THAN_STOPS; ++i) {
        Press(Key::Tab);
        const std::string now = Focused();
        // The first stop seen twice means the round is complete; without this break the order
        // would be recorded more than once.
        if (!seen.insert(now).second) {
            break;
        }
        // Finding the prefix at position 0 means "starts with". The queued cards match neither
        // prefix and are passed over.
        if (now.rfind(objects, 0) == 0) {
            EXPECT_TRUE(buttons.empty()) << now << " comes after the buttons";
            buildings.push_back(now.substr(objects.size()));
            const Platform::Rect r = Platform::UiTree::ScreenBounds(*world.map.world.harness.Find(now));
            // The middle of the building is compared, not its left edge, so a wide building is
            // placed by where it stands.
            west.push_back(r.x + r.width / 2);
        } else if (now.rfind(BUTTONS, 0) == 0) {
            buttons.push_back(now.substr(BUTTONS.size()));
        }
    }
    EXPECT_EQ(buildings, (std::vector<std::string>{"Airport", "Defense", "Security", "State", "WhiteHouse",
                                                   "Education", "Treasury", "Health", "Energy", "Capitol"}));
    // The list above fixes the names in order, while this checks the positions on screen, so a
    // moved building shows up here.
    EXPECT_TRUE(std::is_sorted(west.begin(), west.end())) << "each building lies east of the one before";
    EXPECT_EQ(buttons, (std::vector<std::string>{"Sound/On", "Settings", "Help"}));
}

TEST_F(HudKeyboardTest, TheArrowsGoToTheNextBuildingThatWayBeforeAButtonFurtherOff) {
    struct Case {
        const char* from;
        Key key;
        std::string to;
    };
    const std::string objects = MapWorld::OBJECTS;
    // Five cases stay among the buildings; the last one leaves them for a button.
    const std::vector<Case> cases = {
        {"Health", Key::Down, objects + "Capitol"},     {"Health", Key::Right, objects + "Energy"},
        {"Energy", Key::Down, objects + "Capitol"},     {"Airport", Key::Down, objects + "Defense"},
        {"Treasury", Key::Left, objects + "Education"}, {"Capitol", Key::Down, BUTTONS + "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        TabTo(objects + c.from);
        Press(c.key);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(HudKeyboardTest, EnterMutesAndUnmutesTheSound) {
    TabTo(BUTTONS + "Sound/On");
    Press(Key::Enter);
    EXPECT_TRUE(world.map.game.session().muted());
    // The control's path changes with its state, from Sound/On to Sound/Off, so it has to be found
    // anew before the second press.
    TabTo(BUTTONS + "Sound/Off");
    EXPECT_TRUE(RingAroundFocus());
    Press(Key::Enter);
    EXPECT_FALSE(world.map.game.session().muted());
}

TEST_F(HudKeyboardTest, EnterOpensTheHelpAndEscapeClosesItWithTheFocusBackOnTheMap) {
    TabTo(BUTTONS + "Help");
    Press(Key::Enter);
    auto* help = world.map.world.views->GetView<HelpView>();
    ASSERT_TRUE(world.map.world.harness.RunUntil([help] { return help->visible(); }, 2));
    Press(Key::Tab);
    // A path under the help view shows that Tab did not step out to the map behind it.
    EXPECT_EQ(Focused().rfind("MidCanvas/HelpView/", 0), 0U) << "the help keeps the keyboard: " << Focused();
    EXPECT_TRUE(RingAroundFocus());
    Press(Key::Escape);
    ASSERT_TRUE(world.map.world.harness.RunUntil([help] { return !help->visible(); }, 2));
    // The help button can be reached by Tab only if the map has the keyboard again.
    TabTo(BUTTONS + "Help");
}

TEST_F(HudKeyboardTest, EnterOnAQueuedCardTakesItsTaskInHand) {
    TabTo(CardPath("BillKids02"));
    Press(Key::Enter);
    world.Play(0.5f);
    EXPECT_EQ(world.map.game.session().currentTaskId(), std::optional<std::string>("BillKids02"));
    // Taking one task in hand must leave the other card in the Tab order.
    TabTo(CardPath("BillKids01"));
    EXPECT_TRUE(RingAroundFocus());
}

TEST_F(HudKeyboardTest, EnterOnAFocusedBuildingWalksThePresidentThere) {
    TabTo(std::string(MapWorld::OBJECTS) + "Treasury");
    EXPECT_TRUE(RingAroundFocus());
    Press(Key::Enter);
    EXPECT_TRUE(world.map.player().isMoving());
    // Asserted before back() is called, which is undefined on an empty path.
    ASSERT_FALSE(world.map.player().path()->empty());
    EXPECT_EQ(world.map.player().path()->back()->name, "Treasury");
}

} // namespace
