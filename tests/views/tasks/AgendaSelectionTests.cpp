/*
 * Follows the agenda selection from six unpicked issues, through a pick and the president's
 * speech, to the issue stored in the session. The fixture shows the view in a ScreenWorld, and
 * Pick clicks an issue and runs a frame, after which toggles, texts, sounds and animators are
 * checked. Continue only opens the speech; the session changes when the speech is dismissed. The
 * layout tests build worlds of their own and compare screen areas, since they need a new view per
 * case or the HUD beside it.
 */
#include "ScreenWorld.h"

#include "content/IssueContent.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTree.h"
#include "views/hud/HudView.h"
#include "views/tasks/AgendaSelectionView.h"
#include "views/tasks/AgendaToggleControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string VIEW = "MidCanvas/AgendaSelectionView";
const std::string ISSUES = VIEW + "/AgendaPanel/Issues/";
// The order must follow the values of IssueType, because the enum is cast to an index here: Energy
// is 2, Kids 3 and Health 4. The names are also the node names under Issues and the suffixes of
// the parameterised tests.
const std::array<const char*, 6> ISSUE_NODES = {"Deficit", "Education", "Energy",
                                                "Kids",    "Health",    "Security"};

class AgendaSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = world.View<AgendaSelectionView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Show());
        world.Tick(2);
    }
    // Dereferences the lookup at once, so the content must hold an entry for the type asked for.
    const IssueContent& Issue(IssueType type) { return *world.content->GetIssue(type); }
    void Pick(IssueType type) {
        ASSERT_TRUE(world.Click(ISSUES + ISSUE_NODES[static_cast<std::size_t>(type)]));
        world.Tick();
    }

    ScreenWorld world{{"AgendaSelectionView"}};
    AgendaSelectionView* view = nullptr;
};

TEST_F(AgendaSelectionTest, ShowingOffersSixNamedIssuesWithNothingPicked) {
    ASSERT_EQ(view->issues().size(), 6u);
    for (std::size_t i = 0; i < ISSUE_NODES.size(); ++i) {
        ASSERT_NE(view->issues()[i], nullptr);
        EXPECT_FALSE(view->issues()[i]->isOn());
        EXPECT_TRUE(view->issues()[i]->interactable());
        // The expected label comes from the loaded content, so a change of wording there does not
        // break the test.
        EXPECT_EQ(world.TextOf(ISSUES + ISSUE_NODES[i] + "/Label"), Issue(static_cast<IssueType>(i)).name());
    }
    EXPECT_FALSE(view->buttonContinue()->interactable());
    EXPECT_EQ(world.TextOf(VIEW + "/AgendaPanel/Description"), world.game.GetString("Agenda_DefaultText"));
    EXPECT_TRUE(world.AnimatorAt(VIEW)->GetBool("AgendaPanel"));
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(AgendaSelectionTest, PickingAnIssueShowsItsDescriptionAndFreesContinue) {
    Pick(IssueType::Energy);
    EXPECT_EQ(view->selectedIssue(), IssueType::Energy);
    EXPECT_TRUE(view->issues()[2]->isSelected());
    EXPECT_TRUE(view->issues()[2]->isOn());
    EXPECT_EQ(world.TextOf(VIEW + "/AgendaPanel/Description"), Issue(IssueType::Energy).description());
    EXPECT_TRUE(view->buttonContinue()->interactable());
    EXPECT_TRUE(world.Played("toggle_energy"));

    // A second pick has to clear the first in both ways, the view's own selected mark and the
    // state of the toggle.
    Pick(IssueType::Health);
    EXPECT_FALSE(view->issues()[2]->isSelected());
    EXPECT_FALSE(view->issues()[2]->isOn());
    EXPECT_TRUE(view->issues()[4]->isSelected());
    EXPECT_EQ(world.TextOf(VIEW + "/AgendaPanel/Description"), Issue(IssueType::Health).description());
}

// A second click on a toggle that is on could turn it off; here the issue must stay selected and
// its description stay in place.
TEST_F(AgendaSelectionTest, PickingTheSameIssueAgainChangesNothing) {
    Pick(IssueType::Kids);
    EXPECT_TRUE(world.Played("toggle_youth"));
    Pick(IssueType::Kids);
    EXPECT_EQ(view->selectedIssue(), IssueType::Kids);
    EXPECT_TRUE(view->issues()[3]->isSelected());
    EXPECT_TRUE(view->issues()[3]->isOn());
    EXPECT_EQ(world.TextOf(VIEW + "/AgendaPanel/Description"), Issue(IssueType::Kids).description());
}

// The action gets the world as an argument because each case builds a new one, after the list of
// actions has been made.
struct Picking {
    const char* how;
    std::function<void(ScreenWorld&)> pick;
};

// The picked badge rises with its gold ring and its lip, so the ring shows all round it, whether the
// pointer rests on it, has left it, or the keyboard picked it.
TEST(AgendaSelectionLayout, ThePickedIssueRisesInsideItsGoldRing) {
    const std::string tile = ISSUES + "Energy";
    const std::vector<Picking> pickings = {
        {"by the pointer, still on it", [&](ScreenWorld& w) { ASSERT_TRUE(w.Click(tile)); }},
        {"by the pointer, gone from it",
         [&](ScreenWorld& w) {
             ASSERT_TRUE(w.Click(tile));
             // Moves the pointer close to the corner of the screen, away from the tile, so the
             // hover look cannot be what lifts the badge.
             w.world.engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Move, {4, 4}, 0});
         }},
        {"by the keyboard",
         [&](ScreenWorld& w) {
             const Platform::Toggle* toggle = w.world.harness.Find(tile)->GetComponent<Platform::Toggle>();
             // Stops as soon as the tile has the focus, and after 12 presses at the latest, so
             // that a wrong focus order fails the assertion below.
             for (int i = 0; i < 12 && w.world.engine.input().focused() != toggle; ++i) {
                 w.world.Key(Platform::Key::Tab);
             }
             ASSERT_EQ(w.world.engine.input().focused(), toggle);
             w.world.Key(Platform::Key::Space);
         }},
    };
    for (const Picking& picking : pickings) {
        SCOPED_TRACE(picking.how);
        ScreenWorld world{{"AgendaSelectionView"}};
        ASSERT_TRUE(world.View<AgendaSelectionView>()->Show());
        world.Tick(2);
        const auto bounds = [&](const char* part) {
            return Platform::UiTree::ScreenBounds(*world.world.harness.Find(tile + "/" + part));
        };
        // Measured before the pick, since it is the height the risen badge is compared with.
        const Platform::Rect resting = bounds("Badge");
        picking.pick(world);
        // The bounds are read after a second, to measure the badge where it comes to rest and not
        // on its way up.
        world.Seconds(1);
        ASSERT_TRUE(world.Active(tile + "/Check"));
        const Platform::Rect ring = bounds("Check");
        const Platform::Rect badge = bounds("Badge");
        const Platform::Rect lip = bounds("Rim");
        // Screen y grows downwards, so rising means a smaller y: a badge resting at 500 must end
        // above 494.
        EXPECT_LT(badge.y, resting.y - 6) << "the badge rises";
        EXPECT_GE(badge.y - ring.y, 6) << "ring above the badge";
        EXPECT_GE(badge.x - ring.x, 6) << "ring left of the badge";
        // Compares right edges. A ring at x 100 with width 120 ends at 220, a badge at 110 with
        // width 100 ends at 210, and the gap is 10.
        EXPECT_GE(ring.x + ring.width - (badge.x + badge.width), 6) << "ring right of the badge";
        // The lower gap is measured from the lip and not from the badge, as the ring has to
        // enclose both.
        EXPECT_GE(ring.y + ring.height - (lip.y + lip.height), 6) << "ring below the lip";
    }
}

class AgendaIssueTest : public AgendaSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(AgendaIssueTest, TheIssueIsStoredWhenThePresidentsSpeechIsDismissed) {
    const auto issue = static_cast<IssueType>(GetParam());
    // The session starts with an issue other than the picked one, Security or, when that is
    // picked, Deficit. Without this the checks could not tell a stored pick from the old value.
    world.session().setIssue(issue == IssueType::Security ? IssueType::Deficit : IssueType::Security);
    const IssueType untouched = world.session().issue();
    Pick(issue);
    ASSERT_TRUE(world.Click(VIEW + "/AgendaPanel/Continue"));
    world.Tick(2);
    EXPECT_TRUE(world.Active(VIEW + "/SpeechBubble"));
    EXPECT_EQ(world.TextOf(VIEW + "/SpeechBubble/Text"), Issue(issue).speech());
    EXPECT_FALSE(world.AnimatorAt(VIEW)->GetBool("AgendaPanel"));
    EXPECT_TRUE(world.Played("congress_end_of_speech"));
    EXPECT_EQ(world.AnimatorAt(VIEW + "/Backdrop/Chamber/President")->currentState(0), "Talk");
    // Still the old issue while the speech is showing, so Continue has not stored anything.
    EXPECT_EQ(world.session().issue(), untouched);

    world.Seconds(0.5f);
    ASSERT_TRUE(world.Click(VIEW + "/SpeechBubble/Next"));
    // Checked straight after the click, with no frame between: dismissing the speech stores the
    // issue at once, while hiding the view may take up to a second.
    EXPECT_EQ(world.session().issue(), issue);
    EXPECT_TRUE(world.RunUntil([this] { return !view->visible(); }, 1));
}

TEST(AgendaSelectionLayout, TheIssuesAndThePresidentStandClearOfTheSidebar) {
    ScreenWorld world{{"AgendaSelectionView", "HudView"}};
    ASSERT_TRUE(world.View<AgendaSelectionView>()->Show());
    ASSERT_TRUE(world.View<HudView>()->Show());
    world.Tick(30);
    const Platform::Node& sidebar = *world.world.harness.Find("MidCanvas/HudView/Sidebar");
    std::vector<std::string> parts{VIEW + "/AgendaPanel/Continue", VIEW + "/Backdrop/Chamber/President"};
    for (const char* issue : ISSUE_NODES) {
        parts.push_back(ISSUES + issue);
    }
    for (const std::string& path : parts) {
        const Platform::Node& part = *world.world.harness.Find(path);
        int inside = 0;
        // Tests points on a grid 12 units apart over 1920 by 1080, which is 160 by 90 or 14400
        // points for each part. A point inside the part must lie outside the sidebar.
        for (float x = 0; x < 1920; x += 12) {
            for (float y = 0; y < 1080; y += 12) {
                if (Platform::UiInput::Contains(part, {x, y})) {
                    ++inside;
                    EXPECT_FALSE(Platform::UiInput::Contains(sidebar, {x, y}))
                        << path << " at " << x << "," << y;
                }
            }
        }
        // A part that no grid point hits would pass the check above without being tested, so at
        // least one hit is required.
        EXPECT_GT(inside, 0) << path;
    }
}

// Range leaves out its end, so the values are 0 to 5, one for each entry of ISSUE_NODES; the value
// 2 gives a test ending in Energy.
INSTANTIATE_TEST_SUITE_P(EveryIssue, AgendaIssueTest, ::testing::Range(0, 6), [](const auto& info) {
    return std::string(ISSUE_NODES[static_cast<std::size_t>(info.param)]);
});

} // namespace
