/*
 * Tests the screen where the player picks one of twelve looks and confirms it. The fixture shows
 * the view, and the tests click candidates by node path, then compare the controls, the stage
 * animator and the game session. A choice first changes the toggles and the marker, and only
 * confirming writes the avatar and gender to the session and starts the game.
 */
#include "MenuWorld.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "views/common/LoadingView.h"
#include "views/menu/AvatarSelectionControl.h"
#include "views/menu/AvatarSelectionView.h"

#include <gtest/gtest.h>

namespace {

const std::string STAGE = "MidCanvas/AvatarSelectionView/Stage";

std::string Candidate(int index) {
    return STAGE + "/Candidates/Candidate" + std::to_string(index);
}

class AvatarSelectionTest : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use the view and
    // index its twelve controls without checking again.
    void SetUp() override {
        view = world.View<AvatarSelectionView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->avatarControls().size(), 12u);
        view->Show();
        world.Tick();
    }
    Platform::Animator& stage() { return *world.AnimatorAt(STAGE); }
    // Counts the bobbing candidates, so a test can prove that the previous choice stopped and not
    // only that the new one started.
    int Bobbing() {
        int count = 0;
        for (const AvatarSelectionControl* control : view->avatarControls()) {
            count += control->bobbing() ? 1 : 0;
        }
        return count;
    }

    MenuWorld world;
    AvatarSelectionView* view = nullptr;
};

TEST_F(AvatarSelectionTest, EveryLookIsOfferedOnceInAuthoredOrder) {
    for (int i = 0; i < 12; ++i) {
        const AvatarSelectionControl* control = view->avatarControls()[static_cast<std::size_t>(i)];
        EXPECT_EQ(control->avatar(), static_cast<AvatarType>(i));
        EXPECT_EQ(control->position(), i);
        ASSERT_NE(control->toggle(), nullptr);
        // Sharing one toggle group is what makes the choices exclude each other, so each toggle is
        // compared with the first one's group.
        EXPECT_EQ(control->toggle()->group(), view->avatarControls()[0]->toggle()->group());
    }
}

TEST_F(AvatarSelectionTest, ShowingStartsWithNothingChosenAndConfirmUnusable) {
    for (const AvatarSelectionControl* control : view->avatarControls()) {
        EXPECT_FALSE(control->toggle()->isOn());
    }
    EXPECT_FALSE(view->buttonConfirm()->interactable());
    EXPECT_EQ(view->selectedCanidate(), nullptr);
    EXPECT_EQ(world.game.currentMusicType(), Game::MusicType::Menu);
}

TEST_F(AvatarSelectionTest, ChoosingAThenBLeavesOnlyBBobbingWithTheMarkerRedrawnThere) {
    ASSERT_TRUE(world.Click(Candidate(2)));
    world.Tick(3);
    EXPECT_TRUE(view->buttonConfirm()->interactable());
    ASSERT_TRUE(world.Click(Candidate(7)));
    EXPECT_EQ(view->selectedCanidate(), view->avatarControls()[7]);
    EXPECT_EQ(Bobbing(), 1);
    EXPECT_TRUE(view->avatarControls()[7]->bobbing());
    EXPECT_FALSE(view->avatarControls()[2]->toggle()->isOn());
    EXPECT_EQ(stage().GetInteger("MarkerPosition"), 7);
    // The marker moves to 7 at once, but "Selected" drops to false and rises again within two
    // ticks. Without that gap the flag would stay true from candidate 2, and the drawing would
    // have nothing to start it again.
    EXPECT_FALSE(stage().GetBool("Selected"));
    world.Tick(2);
    EXPECT_TRUE(stage().GetBool("Selected"));
    world.Tick(2);
    EXPECT_TRUE(stage().IsInState("Position7", 0));
    // The drawing may already have finished by now, so its end state is accepted too.
    EXPECT_TRUE(stage().IsInState("Draw", 1) || stage().IsInState("Shown", 1));
    EXPECT_TRUE(world.AnimatorAt(Candidate(7))->IsInState("Bobble"));
}

struct Choice {
    int candidate;
    GenderType gender;
};

class AvatarConfirmTest : public AvatarSelectionTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(AvatarConfirmTest, ConfirmingSetsAvatarAndGenderAndStartsTheGame) {
    const Choice choice = GetParam();
    ASSERT_TRUE(world.Click(Candidate(choice.candidate)));
    world.Tick(3);
    ASSERT_TRUE(world.Click("MidCanvas/AvatarSelectionView/Footer/Confirm"));
    EXPECT_EQ(world.game.session().avatar(), static_cast<AvatarType>(choice.candidate));
    EXPECT_EQ(world.game.session().gender(), choice.gender);
    // The house speaker must not end up with the look the player has just taken.
    EXPECT_NE(world.game.session().houseSpeakerAvatar(), world.game.session().avatar());
    world.Tick();
    // Starting the game unloads the menu views, this one included.
    EXPECT_FALSE(world.Active("MidCanvas/AvatarSelectionView"));
    EXPECT_TRUE(world.View<LoadingView>()->visible());
}

// The values are both ends of each half: looks 0 to 5 are expected to be female and 6 to 11 male.
INSTANTIATE_TEST_SUITE_P(Looks, AvatarConfirmTest,
                         ::testing::Values(Choice{0, GenderType::Female}, Choice{5, GenderType::Female},
                                           Choice{6, GenderType::Male}, Choice{11, GenderType::Male}));

} // namespace
