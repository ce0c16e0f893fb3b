/*
 * Drives the message and loading views as built from the shipped layouts, with real localized
 * text. The fixture loads both views onto the front layer, and the tests then call Show, press
 * buttons and read back node names, labels and visibility. Callbacks count answers through
 * captured locals, so a test can tell which role a button carried and whether it fired again.
 */
#include "ViewWorld.h"
#include "content/FolderReader.h"

#include "console/CommandConsole.h"
#include "content/LocalizationManager.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "views/common/GenericMessageView.h"
#include "views/common/LoadingView.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Localization::LocalizationManager;

class MessageViewTest : public ::testing::Test {
protected:
    MessageViewTest() {
        // A fatal ASSERT cannot be used in a constructor, so a failed load is only recorded here.
        // The pointers then stay null, which the first test checks before using them.
        EXPECT_TRUE(world.LoadBatch(Platform::Canvas::FRONT, {"GenericMessageView", "LoadingView"}));
        message = world.views->GetView<GenericMessageView>();
        loading = world.views->GetView<LoadingView>();
    }

    // Reads the text from the button's "Label" child, so the button's layout must have that child
    // with a Text on it.
    static std::string Label(Platform::Button* button) {
        return button->node().Find("Label")->GetComponent<Platform::Text>()->text();
    }
    static bool Shown(Platform::Button* button) { return button->node().activeInHierarchy(); }

    // Declared before world, so it is constructed first and destroyed last: the string table
    // exists while the constructor loads the views.
    LocalizationManager localization{FolderReader(FT_ASSET_DIR)};
    ViewWorld world;
    GenericMessageView* message = nullptr;
    LoadingView* loading = nullptr;
};

TEST_F(MessageViewTest, TheShippedViewsAndConsoleBuildWithoutLayoutErrors) {
    ASSERT_NE(message, nullptr);
    ASSERT_NE(loading, nullptr);
    world.engine.components().Register<Lanthorn::Console::CommandConsole>();
    world.engine.layouts().Instantiate("Prefabs/CommandConsole", world.Layer(Platform::Canvas::FRONT));
    world.Tick(2);
    // Comparing with an empty vector, not testing a size, makes a failure print the messages
    // themselves.
    EXPECT_EQ(world.engine.scene().layoutErrors(), std::vector<std::string>{});
    EXPECT_EQ(world.Texts(Platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(MessageViewTest, OneButtonShowsOnlyTheOkayButtonAndDismisses) {
    int dismissed = 0;
    message->Show("Saved", "Your game is safe.", "OKAY", [&] { ++dismissed; });
    EXPECT_TRUE(message->visible());
    EXPECT_EQ(message->header()->text(), "Saved");
    EXPECT_EQ(message->content()->text(), "Your game is safe.");
    EXPECT_TRUE(Shown(message->okayButton()));
    EXPECT_FALSE(Shown(message->noButton()));
    EXPECT_FALSE(Shown(message->yesButton()));
    EXPECT_EQ(Label(message->okayButton()), "OKAY");
    // A single button sits in "Center"; the two-button form further down expects the same button
    // in "Left".
    EXPECT_EQ(message->okayButton()->node().parent()->name(), "Center");

    message->okayButton()->Press();
    EXPECT_EQ(dismissed, 1);
    // The callback runs inside Press, but the view is checked for being hidden only after a tick.
    world.Tick();
    EXPECT_FALSE(message->visible());
    // Pressing the button of a dismissed message must not run the callback again, so the count
    // stays 1.
    message->okayButton()->Press();
    EXPECT_EQ(dismissed, 1);
}

TEST_F(MessageViewTest, APlayerAnswersThroughTheScreen) {
    bool accepted = false;
    message->Show(
        "Already Logged In", "Continue?", "LOGOUT", "CONTINUE", nullptr, [&] { accepted = true; }, false);
    world.Tick();
    // Clicks by node path through the harness instead of calling Press, so the button must be
    // reachable at that path. The cancel callback is null here, which Show accepts.
    ASSERT_TRUE(world.harness.Click("FrontCanvas/GenericMessageView/Panel/Buttons/Yes"))
        << world.harness.lastError();
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(message->visible());
}

struct QuestionCase {
    // True gives the cancel role to the Okay button, false to the No button; the other of the two
    // is hidden.
    bool blueNo;
    const char* cancelButton;
};

class QuestionTest : public MessageViewTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, TheCancelRoleGoesToTheSlateOrTheBlueButton) {
    const QuestionCase c = GetParam();
    int cancelled = 0;
    int accepted = 0;
    message->Show(
        "Start New Game", "Continue?", "CANCEL", "NEW GAME", [&] { ++cancelled; }, [&] { ++accepted; },
        c.blueNo);
    Platform::Button* cancel = c.blueNo ? message->okayButton() : message->noButton();
    Platform::Button* unused = c.blueNo ? message->noButton() : message->okayButton();
    EXPECT_EQ(cancel->node().name(), c.cancelButton);
    EXPECT_TRUE(Shown(cancel));
    EXPECT_FALSE(Shown(unused));
    EXPECT_TRUE(Shown(message->yesButton()));
    EXPECT_EQ(Label(cancel), "CANCEL");
    EXPECT_EQ(Label(message->yesButton()), "NEW GAME");
    if (c.blueNo) {
        EXPECT_EQ(cancel->node().parent()->name(), "Left");
    }

    cancel->Press();
    world.Tick();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(message->visible());

    // The accept callback was left in place; a fresh question replaces it.
    message->Show(
        "Q", "?", "NO", "YES", nullptr, [&] { accepted += 10; }, c.blueNo);
    message->yesButton()->Press();
    // The new callback adds 10 to a count of 0. The first question's callback would have given 1,
    // and both together 11.
    EXPECT_EQ(accepted, 10);
}

INSTANTIATE_TEST_SUITE_P(Styles, QuestionTest,
                         ::testing::Values(QuestionCase{false, "No"}, QuestionCase{true, "Okay"}));

TEST_F(MessageViewTest, TheLoadingViewShowsProgressAndAFailure) {
    loading->Show();
    world.Tick();
    Platform::Node* ring = loading->node().Find("Center/Progress");
    // The ring stays hidden until a progress value is set; setting 0.5 shows it and fills half of
    // it.
    EXPECT_FALSE(ring->activeSelf());
    loading->setProgress(0.5f);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_FLOAT_EQ(ring->GetComponent<Platform::Image>()->fillAmount(), 0.5f);
    EXPECT_EQ(loading->node().Find("Label")->GetComponent<Platform::Text>()->text(),
              *localization.GetString("Loading_Text"));

    EXPECT_FALSE(loading->showsError());
    loading->ShowError("content/bills.xml: record 3: no title");
    EXPECT_TRUE(loading->showsError());
    EXPECT_EQ(loading->errorMessage(), "content/bills.xml: record 3: no title");
}

} // namespace
