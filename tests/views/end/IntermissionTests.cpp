/*
 * Checks which skits an intermission picks and how its view plays them. The first tests call
 * IntermissionSkits with a prepared session and compare the ids. The next ones show the view on
 * its own and click through each line, watching the caption, the name plate and the hiding. The
 * last suite goes through the game itself, from the end of a turn to the start of the next.
 */
#include "views/tasks/ScreenWorld.h"

#include "content/SkitContent.h"
#include "core/IntermissionSkits.h"
#include "util/Util.h"
#include "views/end/IntermissionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using Skits = std::vector<std::string>;

// Both parameterized suites below run over this list, so a type added here gets a case in each.
constexpr std::array<IntermissionType, 6> TYPES = {IntermissionType::Opening, IntermissionType::Welcome,
                                                   IntermissionType::Turn1,   IntermissionType::Turn2,
                                                   IntermissionType::Turn3,   IntermissionType::Turn4};

TEST(IntermissionSkits, YearThreeFollowsTheWar) {
    ScreenWorld world{{}};
    GameSession& session = world.session();
    const Settings& settings = Game::settings();
    // In peace the skit is chosen without any end-of-war progress being set; the progress matters
    // only while the war lasts.
    session.setWarState(WarState::Peace);
    EXPECT_EQ(IntermissionSkits(IntermissionType::Turn3, session, settings), Skits{"Intermission_3_WarEnds"});
    session.setWarState(WarState::War);
    // Exactly the threshold already counts as good.
    session.setEndWarProgress(settings.warSettings.endWarThreshold);
    EXPECT_EQ(IntermissionSkits(IntermissionType::Turn3, session, settings),
              Skits{"Intermission_3_WarContinuesGood"});
    session.setEndWarProgress(0);
    EXPECT_EQ(IntermissionSkits(IntermissionType::Turn3, session, settings),
              Skits{"Intermission_3_WarContinuesBad"});
}

TEST(IntermissionSkits, YearFourAddsTheThreeScoresToAVerdict) {
    ScreenWorld world{{}};
    GameSession& session = world.session();
    // A copy, so the limits can be fixed here and the result does not hang on the shipped numbers.
    Settings settings = Game::settings();
    settings.intermissionSettings.year4AgendaGood = 0.8f;
    settings.intermissionSettings.year4AgendaOk = 0.4f;
    settings.intermissionSettings.year4ApprovalGood = 0.6f;
    settings.intermissionSettings.year4ApprovalOk = 0.3f;
    // Ending on the limit turn itself still counts as good.
    session.setWarEndTurn(settings.intermissionSettings.year4WarGood);
    // The expected skits read 50 as a share between 0.4 and 0.8, so ok, and 70 as at least 0.6, so
    // good. Good, ok and good together make a good verdict.
    session.SetAgenda(50, false);
    session.SetApproval(70, false);
    EXPECT_EQ(IntermissionSkits(IntermissionType::Turn4, session, settings),
              (Skits{"Intermission_4_WarGood", "Intermission_4_AgendaOk", "Intermission_4_ApprovalGood",
                     "Intermission_4_OverallGood"}));
    // -1 stands for a war that has not ended. With the other two scores at zero the verdict is
    // bad; it comes last, so back() picks it out.
    session.setWarEndTurn(-1);
    session.SetAgenda(0, false);
    session.SetApproval(0, false);
    EXPECT_EQ(IntermissionSkits(IntermissionType::Turn4, session, settings).back(),
              "Intermission_4_OverallBad");
}

class IntermissionShowing : public ::testing::TestWithParam<IntermissionType> {};

TEST_P(IntermissionShowing, SpeaksEveryLineThenHides) {
    ScreenWorld world{{"IntermissionView"}};
    auto* view = world.View<IntermissionView>();
    bool hidden = false;
    auto onHide = view->onHide.Subscribe([&](Platform::BaseView&) { hidden = true; });
    ASSERT_TRUE(view->Show(GetParam()));
    world.Tick();
    EXPECT_TRUE(world.Played("news_stinger"));
    // An intermission may chain several skits, so the lines of all of them are added up; that sum
    // is the exact number of clicks expected.
    std::size_t lines = 0;
    for (const std::string& id : view->skitIds()) {
        lines += world.content->GetSkit(id)->dialogs().size();
    }
    // With no lines the click loop would check nothing, and front() below needs at least one skit.
    ASSERT_GT(lines, 0u);
    // The content holds the raw line; the caption shows it after ParseString, so the expected text
    // takes the same way.
    const std::string first = world.content->GetSkit(view->skitIds().front())->dialogs().front().content();
    EXPECT_EQ(world.TextOf("MidCanvas/IntermissionView/Caption/Text"), world.game.ParseString(first));
    for (std::size_t i = 0; i < lines; ++i) {
        // Checked before each click, so a view that hides a line too early fails here, and one
        // that hides too late fails after the loop.
        EXPECT_FALSE(hidden);
        ASSERT_TRUE(world.Click("MidCanvas/IntermissionView/Caption/Continue"));
        world.Tick();
    }
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The welcome opens with the anchor already on the plate, whose unused trigger must not linger.
TEST(IntermissionNamePlate, FollowsTheSpeakerOfEveryLineAgainOnTheNextShowing) {
    // One world and one view serve both showings, so whatever the opening leaves behind is still
    // there when the welcome starts.
    ScreenWorld world{{"IntermissionView"}};
    auto* view = world.View<IntermissionView>();
    const std::string caption = "MidCanvas/IntermissionView/Caption/";
    for (IntermissionType type : {IntermissionType::Opening, IntermissionType::Welcome}) {
        ASSERT_TRUE(view->Show(type));
        world.Tick();
        for (const std::string& id : view->skitIds()) {
            for (const SkitContent::Dialog& line : world.content->GetSkit(id)->dialogs()) {
                // Exactly one plate is expected at a time: Ted's for his lines, Jane's for any
                // other speaker.
                const bool ted = line.speaker() == SkitContent::Speaker::Ted;
                EXPECT_EQ(world.Active(caption + "Speaker/Ted"), ted) << line.content();
                EXPECT_EQ(world.Active(caption + "Speaker/Jane"), !ted) << line.content();
                ASSERT_TRUE(world.Click(caption + "Continue"));
                world.Tick();
            }
        }
        // The view has to be hidden again before the next type is shown on it.
        ASSERT_FALSE(view->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, IntermissionShowing, ::testing::ValuesIn(TYPES),
                         [](const auto& info) { return std::string(Utils::Util::EnumName(info.param)); });

class IntermissionTurn : public ::testing::TestWithParam<IntermissionType> {};

// The game plays the intermission where its turn ends (the opening before the first turn), and the
// next turn starts once the last line is spoken.
TEST_P(IntermissionTurn, ShowsWhereItsTurnEndsAndTheNextTurnStartsAfterIt) {
    const IntermissionType type = GetParam();
    // The first turn starts from the title menu, whose views give way to the game's.
    const bool opening = type == IntermissionType::Opening;
    // The opening starts without IntermissionView in the list, as the game has to load it on the
    // way. That is why the view is fetched, and checked for null, only after the log reports it.
    ScreenWorld world{
        opening ? std::vector<std::string>{"LoginView", "TitleMenuView", "CreditsView", "AvatarSelectionView"}
                : std::vector<std::string>{"IntermissionView"}};
    GameSession& session = world.session();
    if (opening) {
        world.game.StartFirstTurn();
    } else {
        const auto& turns = Game::settings().turns;
        // Finds the turn that ends with this intermission. Its distance from the start is the turn
        // number, counted from 0, so the third entry is turn 2.
        const auto ending = std::find_if(turns.begin(), turns.end(), [type](const Settings::Turn& turn) {
            return turn.intermission == type;
        });
        ASSERT_NE(ending, turns.end());
        session.setCurrentTurn(static_cast<int>(ending - turns.begin()));
        world.game.StartTurn(session.currentTurn());
        world.game.EndTurn();
    }
    const std::string shown = "Intermission: " + std::string(Utils::Util::EnumName(type));
    // The intermission need not appear in the same frame, so the world runs until the log names
    // it.
    ASSERT_TRUE(world.RunUntil([&] { return world.Logged(shown); }));
    auto* view = world.View<IntermissionView>();
    ASSERT_NE(view, nullptr);
    world.Tick();
    EXPECT_TRUE(view->visible());
    // Read while the intermission is still up, before the next turn can change it.
    const int before = session.currentTurn();
    int started = 0;
    // Subscribed only now, so the turn started above to reach this point is not counted.
    auto onStarted = world.game.onTurnStarted.Subscribe([&] { ++started; });
    // The limit of 50 clicks turns a view that never hides into a failed check instead of an
    // endless loop.
    for (int line = 0; view->visible() && line < 50; ++line) {
        ASSERT_TRUE(world.Click("MidCanvas/IntermissionView/Caption/Continue"));
        world.Tick();
    }
    EXPECT_FALSE(view->visible());
    // The next turn may start some frames after the view hides, so this waits for the event before
    // comparing turn numbers.
    ASSERT_TRUE(world.RunUntil([&] { return started > 0; }));
    EXPECT_EQ(session.currentTurn(), before + 1);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

// The enum's name labels each case, so a failure tells which intermission it was.
INSTANTIATE_TEST_SUITE_P(Types, IntermissionTurn, ::testing::ValuesIn(TYPES),
                         [](const auto& info) { return std::string(Utils::Util::EnumName(info.param)); });

} // namespace
