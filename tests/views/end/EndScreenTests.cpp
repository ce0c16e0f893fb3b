/*
 * Covers the end-of-game score from its arithmetic to its display. The table test and the war-turn
 * test call FinalScore::Compute directly on a prepared session, with no views loaded. The screen
 * test then walks through EndScreenView in order: cutscene, speech bubble, counted score,
 * certificate and back.
 */
#include "views/tasks/ScreenWorld.h"

#include "core/FinalScore.h"
#include "views/end/EndScreenView.h"

#include <gtest/gtest.h>

namespace {

// One session state with the total and the farewell address key it must produce; a warEndTurn of
// -1 means the war never ended.
struct ScoreCase {
    const char* name;
    float approval;
    float agenda;
    int warEndTurn;
    int expected;
    const char* address;
};

// Default weights: 25 per approval point (rounded up), 5 per agenda point, 500 for a full agenda,
// 1000 for a war ended in year three and 500 in year four.
const ScoreCase SCORES[] = {
    {"YearThreePeace", 62.2f, 7, 3, 1575 + 35 + 1000, "Addresses_FarewellWarGoodAgendaBad"},
    {"FullAgendaSlowPeace", 50, 100, 4, 1250 + 500 + 500 + 500, "Addresses_FarewellWarOkAgendaGood"},
    {"OneShortOfFullAgenda", 50, 99, -1, 1250 + 495, "Addresses_FarewellWarBadAgendaBad"},
    {"NothingAtAll", 0, 0, -1, 0, "Addresses_FarewellWarBadAgendaBad"},
};

class FinalScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// In YearThreePeace 62.2 rounds up to 63, giving 63 * 25 = 1575, plus 7 * 5 = 35 and 1000 for the
// war. An agenda of 99 earns 495 but neither the full-agenda bonus nor the good-agenda address.
TEST_P(FinalScoreTest, MatchesTheWeightsItemByItem) {
    ScreenWorld world{{}};
    const ScoreCase& c = GetParam();
    GameSession& session = world.session();
    session.SetApproval(c.approval, false);
    session.SetAgenda(c.agenda, false);
    session.setWarEndTurn(c.warEndTurn);
    // A copy, so that resetting the weights to their defaults leaves the shared settings alone and
    // the expected totals do not depend on loaded values.
    Settings settings = Game::settings();
    settings.impactPointSettings = Settings::ImpactPoints{};
    const FinalScore score = FinalScore::Compute(session, settings);
    EXPECT_EQ(score.total(), c.expected);
    EXPECT_EQ(score.addressKey, c.address);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sessions, FinalScoreTest, ::testing::ValuesIn(SCORES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FinalScore, AWarEndingInAnotherTurnIsLoggedAndEarnsNothing) {
    ScreenWorld world{{}};
    world.session().setWarEndTurn(2);
    const FinalScore score = FinalScore::Compute(world.session(), Game::settings());
    EXPECT_EQ(score.warBonus, 0);
    EXPECT_EQ(score.warLabel, nullptr);
    EXPECT_TRUE(world.Logged("Unsupported war end turn!"));
}

TEST(EndScreen, TheFarewellLeadsToTheCountedScoreAndTheButtons) {
    ScreenWorld world{{"EndScreenView", "CertificateView", "CongressCutsceneView", "GenericMessageView"}};
    GameSession& session = world.session();
    session.SetApproval(40, false);
    session.SetAgenda(20, false);
    session.setWarEndTurn(-1);
    auto* view = world.View<EndScreenView>();
    ASSERT_TRUE(view->Show());
    world.Tick(2);
    // The session already has its points two frames after Show, before the count-up has displayed
    // them: 1000 + 100, with no war bonus.
    EXPECT_EQ(session.impactPoints(), 40 * 25 + 20 * 5);
    const std::string score = "MidCanvas/EndScreenView/Score/";
    EXPECT_EQ(world.TextOf(score + "Items/WarResolution/Label"), "WAR NOT RESOLVED");
    EXPECT_EQ(world.TextOf(score + "Items/AgendaSupport/Label"), "AGENDA NOT SUPPORTED");
    EXPECT_TRUE(world.Played("congress_end_of_speech"));
    ASSERT_TRUE(world.RunUntil([&] { return !world.Active("MidCanvas/CongressCutsceneView"); }, 10));
    ASSERT_TRUE(world.Click("MidCanvas/EndScreenView/SpeechBubble/Next"));
    ASSERT_TRUE(world.RunUntil([&] { return view->countedUp(); }, 20));
    world.Tick(30);
    EXPECT_EQ(world.TextOf(score + "Total/Points"), "1100");
    EXPECT_EQ(world.TextOf(score + "Items/PublicApproval/Points"), "1000");
    EXPECT_EQ(world.TextOf(score + "Items/WarResolution/Points"), "0");
    EXPECT_TRUE(world.Played("end_game_score_counter"));

    ASSERT_TRUE(world.Click(score + "Buttons/Certificate"));
    world.Tick(2);
    EXPECT_TRUE(world.Active("MidCanvas/CertificateView"));
    // The certificate takes the score's place on screen, and going back must bring the score on
    // again.
    EXPECT_FALSE(world.Active("MidCanvas/EndScreenView/Score"));
    ASSERT_TRUE(world.Click("MidCanvas/CertificateView/Buttons/Back"));
    world.Tick(2);
    EXPECT_TRUE(world.Active("MidCanvas/EndScreenView/Score"));
}

} // namespace
