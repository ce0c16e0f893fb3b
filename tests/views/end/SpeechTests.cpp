/*
 * Drives a whole congress speech by clicking its nodes and running the clock. Each test starts
 * from a reset session on the health issue, and the fixture's world supplies the view, the clock,
 * the sounds and the session whose agenda support is checked. Open comes first: it shows the view,
 * sits out the walk-in, continues past the opening line and returns once two lines are on offer.
 * From there Choose plays one round, and WaitForChoice must come before the next one, because
 * Choose clicks without waiting.
 */
#include "views/tasks/ScreenWorld.h"

#include "content/IssueContent.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "views/tasks/CongressCutsceneView.h"
#include "views/tasks/SpeechView.h"

#include <gtest/gtest.h>

namespace {

const std::string VIEW = "MidCanvas/SpeechView";

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.session().Reset();
        // The tests that mark lines as spoken filter on this same issue, so a change here must be
        // made there as well.
        world.session().setIssue(IssueType::Health);
        view = world.View<SpeechView>();
        ASSERT_NE(view, nullptr);
    }

    // Opens the speech, lets the walk-in play and the opening line be read.
    void Open() {
        // A failed ASSERT in a helper returns from the helper only and the calling test goes on,
        // so read the first failure in the log before the later ones.
        ASSERT_TRUE(view->Show());
        world.Tick(2);
        EXPECT_TRUE(world.Active("MidCanvas/CongressCutsceneView"));
        // The button turning pickable marks the end of the walk-in, which the next check confirms
        // by the cutscene being gone.
        ASSERT_TRUE(world.RunUntil([&] { return view->continueButton()->interactable(); }, 10));
        EXPECT_FALSE(world.Active("MidCanvas/CongressCutsceneView"));
        ASSERT_TRUE(world.Click(VIEW + "/Panel/Continue"));
        WaitForChoice();
    }
    // Until the next choice's two lines are offered and can be picked.
    void WaitForChoice() {
        // The count is taken on entry and must not move during the wait, so call this once the
        // last choice has been counted; Choose leaves 2.5 seconds for that.
        const int count = view->speechCount();
        ASSERT_TRUE(world.RunUntil(
            [&] {
                return view->speechCount() == count && view->speechOptions().size() == 2 &&
                       !view->continueButton()->node().activeInHierarchy() &&
                       view->option(0).button->interactable();
            },
            10));
    }
    // The option index holding a line with that answer.
    int OptionWith(SpeechContent::Answer answer) {
        // Only the first line is looked at, and 1 stands for "the other one". That holds while a
        // pair has one right and one wrong line, and only when the options are already offered.
        return view->speechOptions()[0]->answer() == answer ? 0 : 1;
    }
    void Choose(int index) {
        // Indexes count from 0 and the nodes from 1, so index 0 clicks Option1.
        ASSERT_TRUE(world.Click(VIEW + "/Panel/Option" + std::to_string(index + 1)));
        world.Seconds(2.5f);
    }
    void Hover(const std::string& path) {
        const Platform::Vec2 point = world.world.harness.Find(VIEW + "/" + path)->worldCenter();
        // The move is only queued here, aimed at the middle of the node; the ticks that follow let
        // it be handled before a test looks at the result.
        world.world.engine.QueueInput(Platform::PointerEvent{Platform::PointerPhase::Move, point, 0});
        world.Tick(2);
    }
    // The node's graphic's colour as drawn: its tint, and every canvas group's fade above it.
    Platform::Color Drawn(const std::string& path) {
        const Platform::Node* node = world.world.harness.Find(VIEW + "/" + path);
        if (node == nullptr || !node->activeInHierarchy()) {
            // A missing or inactive node reads as fully transparent, so a check for alpha 0 passes
            // both for a hidden node and for one faded out.
            return {0, 0, 0, 0};
        }
        const auto& graphic = *node->GetComponent<Platform::Graphic>();
        Platform::Color color = graphic.color();
        const Platform::Color tint = graphic.tint();
        // Colour and tint multiply channel by channel: alpha 1 under a tint of 0.5 gives 0.5, and
        // a group at 0.5 above it brings that to 0.25.
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
        // The walk starts at the node itself, so a group on the node counts too, and it ends above
        // the root.
        for (; node != nullptr; node = node->parent()) {
            if (const auto* group = node->GetComponent<Platform::CanvasGroup>()) {
                color.a *= group->alpha();
            }
        }
        return color;
    }

    ScreenWorld world{{"SpeechView", "CongressCutsceneView"}};
    // Looked up in SetUp and valid only as long as the world keeps the view loaded.
    SpeechView* view = nullptr;
};

// Support starts at 0, so the first wrong line has nothing to take away. The later wrong line
// comes after a gain and does change the total: speechWrong is added as it stands, so its cost is
// held as a negative number.
TEST_F(SpeechTest, ARightLineWinsSupportAndAWrongOneAtZeroLeavesIt) {
    world.session().SetAgenda(0, false);
    Open();
    const Settings& settings = Game::settings();
    ASSERT_EQ(view->speechOptions().size(), 2u);
    // These are pointers, so the check is that two different lines are offered, not that their
    // texts differ.
    EXPECT_NE(view->speechOptions()[0], view->speechOptions()[1]);
    EXPECT_EQ(view->speechOptions()[0]->type(), SpeechContent::Type::Problem);

    Choose(OptionWith(SpeechContent::Answer::Wrong));
    EXPECT_EQ(world.session().agendaSupport(), 0);
    EXPECT_TRUE(world.Played("Group_murmur"));

    WaitForChoice();
    Choose(OptionWith(SpeechContent::Answer::Correct));
    EXPECT_EQ(world.session().agendaSupport(), static_cast<float>(settings.agendaModifiers.speechCorrect));
    EXPECT_TRUE(world.Played("Applause_short3"));

    WaitForChoice();
    // The first round offered problems and the third offers solutions, so the kind of line changes
    // as the speech goes on.
    EXPECT_EQ(view->speechOptions()[0]->type(), SpeechContent::Type::Solution);
    Choose(OptionWith(SpeechContent::Answer::Wrong));
    EXPECT_EQ(world.session().agendaSupport(), static_cast<float>(settings.agendaModifiers.speechCorrect +
                                                                  settings.agendaModifiers.speechWrong));

    // The closing words appear on the first card, the node that also carries the first choice.
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.TextOf(VIEW + "/Panel/Option1/Text") == world.game.GetString("Congress_End"); },
        5));
    ASSERT_TRUE(world.Click(VIEW + "/Panel/Continue"));
    world.Tick(2);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

TEST_F(SpeechTest, ReachingFullSupportEndsTheSpeechEarly) {
    const Settings& settings = Game::settings();
    // One right line is exactly enough from here: with a maximum of 100 and a gain of 10, support
    // would start at 90 and reach 100 on the first pick.
    world.session().SetAgenda(static_cast<float>(settings.generalSettings.maxAgendaSupport -
                                                 settings.agendaModifiers.speechCorrect),
                              false);
    Open();
    Choose(OptionWith(SpeechContent::Answer::Correct));
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.TextOf(VIEW + "/Panel/Option1/Text") == world.game.GetString("Congress_End"); },
        5));
    // One round was played, and the count stands one below the full number although the speech is
    // already closing.
    EXPECT_EQ(view->speechCount(), settings.generalSettings.numCongressOptions - 1);
}

// The President's words are on the first card, which is a choice button that cannot be picked while
// they show; a card under the pointer keeps its face and shows its gold frame.
TEST_F(SpeechTest, TheWordsStaySolidAndAHoveredChoiceShowsItsGoldFrame) {
    const Settings& settings = Game::settings();
    world.session().SetAgenda(static_cast<float>(settings.generalSettings.maxAgendaSupport -
                                                 settings.agendaModifiers.speechCorrect),
                              false);
    // Taken straight from the graphic before the view is shown, since Drawn returns zeros for an
    // inactive node. It is the untinted face that the later readings must equal.
    const Platform::Color marble =
        world.world.harness.Find(VIEW + "/Panel/Option1")->GetComponent<Platform::Graphic>()->color();
    ASSERT_TRUE(view->Show());
    auto solidWords = [&](const char* when) {
        SCOPED_TRACE(when);
        // The pointer is parked off the card first, and a second passes so that a fade still
        // running cannot blur the reading.
        Hover("Panel/Continue");
        world.Seconds(1);
        EXPECT_EQ(Drawn("Panel/Option1"), marble);
        EXPECT_FLOAT_EQ(Drawn("Panel/Option1/Text").a, 1.0f);
        Hover("Panel/Option1");
        EXPECT_EQ(Drawn("Panel/Option1/Hover").a, 0.0f) << "the words are no choice";
    };
    solidWords("the opening line, the walk-in still playing over it");
    EXPECT_TRUE(world.Active("MidCanvas/CongressCutsceneView"));
    ASSERT_TRUE(world.RunUntil([&] { return view->continueButton()->interactable(); }, 10));
    solidWords("the opening line");

    ASSERT_TRUE(world.Click(VIEW + "/Panel/Continue"));
    WaitForChoice();
    world.Seconds(0.5f);
    for (int hovered : {0, 1}) {
        Hover("Panel/Option" + std::to_string(hovered + 1));
        // Both cards are read for each hover, so moving from the first to the second also proves
        // that the first one lost its frame.
        for (int card : {0, 1}) {
            const std::string path = "Panel/Option" + std::to_string(card + 1);
            EXPECT_EQ(Drawn(path), marble)
                << "card " << card + 1 << " with card " << hovered + 1 << " hovered";
            EXPECT_FLOAT_EQ(Drawn(path + "/Hover").a, card == hovered ? 1.0f : 0.0f)
                << "card " << card + 1 << " with card " << hovered + 1 << " hovered";
        }
    }

    // Support was set one right line short of the maximum, so this pick leads straight to the
    // closing words.
    Choose(OptionWith(SpeechContent::Answer::Correct));
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.TextOf(VIEW + "/Panel/Option1/Text") == world.game.GetString("Congress_End"); },
        5));
    solidWords("the closing line");
}

TEST_F(SpeechTest, LinesAlreadySpokenAreOfferedAgainWhenTooFewAreLeft) {
    for (const auto& state : world.session().speeches()) {
        // The flag is written for every state: health lines become spoken and lines of other
        // issues unspoken.
        state->setIsCompleted(state->issue() == IssueType::Health);
    }
    Open();
    int open = 0;
    for (const auto& state : world.session().speeches()) {
        // With every health line marked as spoken beforehand, one that is open now must have been
        // reopened by the speech.
        open += state->issue() == IssueType::Health && !state->isCompleted() ? 1 : 0;
    }
    EXPECT_GT(open, 0);
}

// Every problem line spoken while the solution lines are fresh: the problem lines start over.
TEST_F(SpeechTest, AKindOfLineSpokenToTheEndStartsOverOnItsOwn) {
    for (const auto& state : world.session().speeches()) {
        const SpeechContent* speech = world.content->GetSpeech(state->id());
        // An id without content counts as unspoken, and so do the health solution lines, which
        // leaves only the problem lines used up.
        state->setIsCompleted(state->issue() == IssueType::Health && speech != nullptr &&
                              speech->type() == SpeechContent::Type::Problem);
    }
    Open();
    ASSERT_EQ(view->speechOptions().size(), 2u);
    EXPECT_EQ(view->speechOptions()[0]->type(), SpeechContent::Type::Problem);
    EXPECT_TRUE(world.Errors().empty()) << ::testing::PrintToString(world.Errors());
}

} // namespace
