/*
 * Exercises the help screen's two topic lists, its previous and next buttons, its tabs and its
 * hold on the turn clock. The fixture loads the view and Open shows it; tests then click nodes by
 * path and compare the screen with the help content. Topic ids double as node names for list
 * entries and illustrations, so the id lists below serve both as expected order and as parts of
 * paths.
 */
#include "views/tasks/ScreenWorld.h"

#include "content/HelpContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "views/map/HelpView.h"

#include <gtest/gtest.h>

namespace {

const std::string PANEL = "MidCanvas/HelpView/Panel";
// The order matters: tests take the first entry as the opening topic and step through neighbours
// by index.
const std::vector<std::string> GAMEPLAY = {"Gameplay_Clock",    "Gameplay_Mailbox",    "Gameplay_Bills",
                                           "Gameplay_Queue",    "Gameplay_Delegation", "Gameplay_Diplomacy",
                                           "Gameplay_Approval", "Gameplay_Congress",   "Gameplay_War"};
const std::vector<std::string> BUILDINGS = {
    "Instructions_WhiteHouse", "Instructions_Capitol",   "Instructions_Defense", "Instructions_Health",
    "Instructions_Treasury",   "Instructions_Education", "Instructions_Energy",  "Instructions_Security",
    "Instructions_State",      "Instructions_Airport"};

// Keeps the group's order, so comparing the result with a list checks both membership and
// sequence.
std::vector<std::string> Ids(const HelpView::TopicGroupContainer& group) {
    std::vector<std::string> ids;
    for (const HelpView::TopicContainer& topic : group.topics) {
        ids.push_back(topic.id);
    }
    return ids;
}

class HelpViewTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so tests may use the view without
    // checking it.
    void SetUp() override {
        view = world.View<HelpView>();
        ASSERT_NE(view, nullptr);
    }
    // Waits two frames after showing, so that the view's state and its nodes are up to date. An
    // assertion failing here leaves only this helper, not the calling test.
    void Open() {
        ASSERT_TRUE(view->Show());
        world.Tick(2);
    }
    // The id must exist in the content, as the result is dereferenced directly.
    const HelpContent& Help(const std::string& id) { return *world.content->GetHelp(id); }
    // Checks the view's own record of the topic as well as header, text and illustration on
    // screen. The expected texts come from the content, so rewording a topic does not break the
    // tests.
    void ExpectShown(const std::string& id) {
        ASSERT_NE(view->lastTopic(), nullptr);
        EXPECT_EQ(view->lastTopic()->id, id);
        EXPECT_EQ(world.TextOf(PANEL + "/Content/Header"), Help(id).title());
        EXPECT_EQ(world.TextOf(PANEL + "/Content/Text"), Help(id).content());
        EXPECT_TRUE(world.Active(PANEL + "/Content/Illustrations/" + id));
    }

    ScreenWorld world{{"HelpView"}};
    HelpView* view = nullptr;
};

TEST_F(HelpViewTest, BothTabsListTheirTopicsInOrderWithTheirTitles) {
    EXPECT_EQ(Ids(view->gameplay()), GAMEPLAY);
    EXPECT_EQ(Ids(view->buildings()), BUILDINGS);
    for (const std::string& id : GAMEPLAY) {
        EXPECT_EQ(world.TextOf(PANEL + "/Lists/Gameplay/" + id + "/Label"), Help(id).title());
    }
    // Loading must also leave no logged error; the message prints those found.
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(HelpViewTest, OpeningStartsOnTheFirstGameplayTopicWithPreviousDisabled) {
    Open();
    EXPECT_EQ(view->currentGroup(), &view->gameplay());
    EXPECT_TRUE(view->gameplay().toggle->isOn());
    EXPECT_TRUE(world.Active(PANEL + "/Lists/Gameplay"));
    EXPECT_FALSE(world.Active(PANEL + "/Lists/Buildings"));
    ExpectShown("Gameplay_Clock");
    EXPECT_TRUE(world.Active(PANEL + "/Lists/Gameplay/Gameplay_Clock/Highlight"));
    EXPECT_FALSE(view->buttonPrevious()->interactable());
    EXPECT_TRUE(view->buttonNext()->interactable());
}

TEST_F(HelpViewTest, NextWalksToTheLastTopicWhereNextIsDisabled) {
    Open();
    // Starts at 1 because opening already shows topic 0; nine topics therefore take eight clicks.
    // Each step also checks that the topic just left loses its illustration and highlight.
    for (std::size_t i = 1; i < GAMEPLAY.size(); ++i) {
        ASSERT_TRUE(world.Click(PANEL + "/Content/Next"));
        ExpectShown(GAMEPLAY[i]);
        EXPECT_FALSE(world.Active(PANEL + "/Content/Illustrations/" + GAMEPLAY[i - 1]));
        EXPECT_FALSE(world.Active(PANEL + "/Lists/Gameplay/" + GAMEPLAY[i - 1] + "/Highlight"));
    }
    EXPECT_FALSE(view->buttonNext()->interactable());
    EXPECT_TRUE(view->buttonPrevious()->interactable());
    // Previous must work from the end of the list: from index 8 it goes back to 7,
    // "Gameplay_Congress".
    ASSERT_TRUE(world.Click(PANEL + "/Content/Previous"));
    ExpectShown(GAMEPLAY[GAMEPLAY.size() - 2]);
}

TEST_F(HelpViewTest, SwitchingTabsShowsTheFirstTopicOfTheNewTab) {
    Open();
    // Picks the last topic first, so that a position carried over to the other tab would show up
    // as a wrong topic.
    ASSERT_TRUE(world.Click(PANEL + "/Lists/Gameplay/Gameplay_War"));
    ExpectShown("Gameplay_War");
    ASSERT_TRUE(world.Click(PANEL + "/Tabs/Buildings"));
    EXPECT_EQ(view->currentGroup(), &view->buildings());
    EXPECT_FALSE(world.Active(PANEL + "/Lists/Gameplay"));
    ExpectShown("Instructions_WhiteHouse");
    ASSERT_TRUE(world.Click(PANEL + "/Lists/Buildings/Instructions_Energy"));
    ExpectShown("Instructions_Energy");
}

TEST_F(HelpViewTest, SelectingTheShownTopicAgainChangesNothing) {
    Open();
    ASSERT_TRUE(world.Click(PANEL + "/Lists/Gameplay/Gameplay_Bills"));
    // The second click lands on a toggle that is already on, and must not switch it off or clear
    // the selection.
    ASSERT_TRUE(world.Click(PANEL + "/Lists/Gameplay/Gameplay_Bills"));
    ExpectShown("Gameplay_Bills");
    EXPECT_TRUE(view->lastTopic()->toggle->isOn());
    EXPECT_TRUE(view->lastTopic()->isSelected);
}

TEST_F(HelpViewTest, ItPausesARunningClockAndRestartsItOnClosing) {
    // The clock has to run before opening, otherwise there would be nothing to pause or restart.
    world.StartTimedTurn();
    Open();
    EXPECT_FALSE(world.game.turnTimer().active());
    ASSERT_TRUE(world.Click(PANEL + "/Back"));
    // Closing takes some frames, so the clock is checked only once the view is no longer visible.
    EXPECT_TRUE(world.RunUntil([this] { return !view->visible(); }, 1));
    EXPECT_TRUE(world.game.turnTimer().active());
}

TEST_F(HelpViewTest, AClockStoppedBeforeOpeningStaysStoppedAfterClosing) {
    world.StartTimedTurn();
    // Stopped before the view opens, so closing must bring back the earlier state and not simply
    // start the clock.
    world.game.turnTimer().Stop();
    Open();
    ASSERT_TRUE(world.Click(PANEL + "/Back"));
    EXPECT_TRUE(world.RunUntil([this] { return !view->visible(); }, 1));
    EXPECT_FALSE(world.game.turnTimer().active());
}

TEST_F(HelpViewTest, EachOpeningStartsAfreshOnTheGameplayTab) {
    Open();
    ASSERT_TRUE(world.Click(PANEL + "/Tabs/Buildings"));
    // Hides the view while the Buildings tab is chosen, so the second opening has an old choice to
    // discard.
    ASSERT_TRUE(view->Hide());
    world.Tick(2);
    Open();
    EXPECT_EQ(view->currentGroup(), &view->gameplay());
    ExpectShown("Gameplay_Clock");
    // The buildings topic selected before hiding must be cleared too, not just hidden behind the
    // other tab.
    EXPECT_FALSE(view->buildings().topics.front().isSelected);
}

TEST_F(HelpViewTest, OnlyTheChosenTabShowsItsChosenLook) {
    Open();
    // The chosen tab is checked at the marker inside its On node, the other at the On node itself;
    // the click must reverse both.
    EXPECT_TRUE(world.Active(PANEL + "/Tabs/Gameplay/On/Marker"));
    EXPECT_FALSE(world.Active(PANEL + "/Tabs/Buildings/On"));
    ASSERT_TRUE(world.Click(PANEL + "/Tabs/Buildings"));
    EXPECT_FALSE(world.Active(PANEL + "/Tabs/Gameplay/On"));
    EXPECT_TRUE(world.Active(PANEL + "/Tabs/Buildings/On/Marker"));
}

} // namespace
