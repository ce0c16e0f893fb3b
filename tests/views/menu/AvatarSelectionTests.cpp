/*
 * Checks the avatar selection view from showing it to starting the game, by sending clicks, keys
 * and pointer moves to a headless MenuWorld. The fixture shows the view and runs one frame, so a
 * test body begins with nothing chosen. A click on a candidate then shows up in three places: the
 * toggle of its control, the animator of the stage and the Confirm button. The parameterised suite
 * goes on to click Confirm and reads the result from the game session. The highlight test works on
 * worlds of its own, because its cases depend on where the focus and the pointer were last.
 */
#include "MenuWorld.h"

#include "platform/anim/Animator.h"
#include "platform/resource/LayoutLoader.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "views/common/LoadingView.h"
#include "views/menu/AvatarSelectionControl.h"
#include "views/menu/AvatarSelectionView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string STAGE = "MidCanvas/AvatarSelectionView/Stage";

// The index is also the position in avatarControls(), so Candidate(7) is the card whose control is
// avatarControls()[7].
std::string Candidate(int index) {
    return STAGE + "/Candidates/Candidate" + std::to_string(index);
}

class AvatarSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = world.View<AvatarSelectionView>();
        ASSERT_NE(view, nullptr);
        // The tests index the controls up to 11. A fatal failure in SetUp makes gtest skip the
        // test body, so a wrong count cannot lead to a read past the end.
        ASSERT_EQ(view->avatarControls().size(), 12u);
        view->Show();
        world.Tick();
    }
    // AnimatorAt gives null for a missing node, so this needs STAGE to exist and to carry an
    // Animator.
    Platform::Animator& stage() { return *world.AnimatorAt(STAGE); }
    // Counts over the whole set, so a result of 1 also proves that the earlier choice has stopped
    // bobbing.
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
        // The first control's group is the reference, so equality through the loop means the
        // twelve toggles share one group.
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
    // The first choice gets three frames to take effect, so the second click replaces a settled
    // selection and not one made in the same frame.
    world.Tick(3);
    EXPECT_TRUE(view->buttonConfirm()->interactable());
    ASSERT_TRUE(world.Click(Candidate(7)));
    EXPECT_EQ(view->selectedCanidate(), view->avatarControls()[7]);
    EXPECT_EQ(Bobbing(), 1);
    EXPECT_TRUE(view->avatarControls()[7]->bobbing());
    EXPECT_FALSE(view->avatarControls()[2]->toggle()->isOn());
    // These two checks come before the next frame on purpose. The click sets the new position at
    // once and drops Selected, which is true again two frames later; that fall and rise is what
    // redraws the marker at 7.
    EXPECT_EQ(stage().GetInteger("MarkerPosition"), 7);
    EXPECT_FALSE(stage().GetBool("Selected"));
    world.Tick(2);
    EXPECT_TRUE(stage().GetBool("Selected"));
    world.Tick(2);
    EXPECT_TRUE(stage().IsInState("Position7", 0));
    // Layer 0 holds the position and layer 1 the drawing. Four frames after the click the drawing
    // may be running or finished, so either state passes.
    EXPECT_TRUE(stage().IsInState("Draw", 1) || stage().IsInState("Shown", 1));
    EXPECT_TRUE(world.AnimatorAt(Candidate(7))->IsInState("Bobble"));
}

struct Choice {
    int candidate;
    GenderType gender;
};

// Deriving from the fixture means SetUp runs for each parameter, so each choice starts on a newly
// shown view in a new world.
class AvatarConfirmTest : public AvatarSelectionTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(AvatarConfirmTest, ConfirmingSetsAvatarAndGenderAndStartsTheGame) {
    const Choice choice = GetParam();
    ASSERT_TRUE(world.Click(Candidate(choice.candidate)));
    world.Tick(3);
    ASSERT_TRUE(world.Click("MidCanvas/AvatarSelectionView/Footer/Confirm"));
    EXPECT_EQ(world.game.session().avatar(), static_cast<AvatarType>(choice.candidate));
    EXPECT_EQ(world.game.session().gender(), choice.gender);
    // Checks only that the two differ; which avatar the house speaker gets is left open.
    EXPECT_NE(world.game.session().houseSpeakerAvatar(), world.game.session().avatar());
    world.Tick();
    // Starting the game unloads the menu views, this one included.
    EXPECT_FALSE(world.Active("MidCanvas/AvatarSelectionView"));
    EXPECT_TRUE(world.View<LoadingView>()->visible());
}

// The keyboard's focus on Confirm and a card under the resting mouse: only the one the player used
// last shows its highlight, the focus ring from a key until the pointer moves, the card's hover look
// from then until a key.
TEST_F(AvatarSelectionTest, OfTheFocusedButtonAndTheHoveredCardOnlyTheOneUsedLastIsHighlighted) {
    enum class Act { Tab, Hover };
    struct Step {
        Act act;
        int candidate;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> highlighted;
    };
    const std::vector<Case> cases = {
        {"the pointer after a key", {{Act::Tab, 0}, {Act::Hover, 4}}, {"Candidate4"}},
        {"a key after the pointer", {{Act::Hover, 4}, {Act::Tab, 0}}, {"Confirm"}},
        {"the resting pointer moved again",
         {{Act::Hover, 4}, {Act::Tab, 0}, {Act::Hover, 4}},
         {"Candidate4"}},
        {"onto another card after a key", {{Act::Hover, 4}, {Act::Tab, 0}, {Act::Hover, 9}}, {"Candidate9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the focus and the pointer position of one case from
        // deciding the next.
        MenuWorld menu;
        menu.world.engine.layouts().Instantiate("Prefabs/FocusRing", menu.world.engine.scene().root());
        auto* avatars = menu.View<AvatarSelectionView>();
        avatars->Show();
        menu.Tick();
        // Confirm is not interactable until a candidate is chosen, so a choice has to come before
        // Tab can be expected to reach it.
        ASSERT_TRUE(menu.Click(Candidate(2)));
        menu.Tick(3);
        Platform::UiInput& input = menu.world.engine.input();
        const Platform::Node* confirm = &avatars->buttonConfirm()->node();
        const auto focusedNode = [&input]() -> const Platform::Node* {
            const Platform::Focusable* f = input.focused();
            return f != nullptr ? &Platform::FocusNavigation::NodeOf(*f) : nullptr;
        };
        // Each move lands a little further from the card's centre, so a second hover is a real move.
        float nudge = 0;
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::Tab:
                // Sends no key if Confirm already has the focus. The limit of 16 turns a broken
                // focus order into a failed assertion instead of an endless loop.
                for (int i = 0; i < 16 && focusedNode() != confirm; ++i) {
                    menu.world.Key(Platform::Key::Tab);
                }
                ASSERT_EQ(focusedNode(), confirm);
                break;
            case Act::Hover:
                // In the third case Candidate4 is hovered first at 4 and then at 8 units to the
                // right of its centre.
                nudge += 4;
                menu.world.engine.QueueInput(
                    Platform::PointerEvent{Platform::PointerPhase::Move,
                                           menu.world.harness.Find(Candidate(step.candidate))->worldCenter() +
                                               Platform::Vec2{nudge, 0},
                                           0});
                break;
            }
            menu.Tick(2);
        }
        // Both kinds of highlight go into one list. Comparing it with a single expected name
        // therefore fails when both show, when none shows and when the wrong one shows.
        std::vector<std::string> highlighted;
        for (const AvatarSelectionControl* control : avatars->avatarControls()) {
            if (control->toggle()->state() == Platform::Selectable::State::Hovered) {
                highlighted.push_back(control->node().name());
            }
        }
        const Platform::Node* ring = menu.world.harness.Find("FocusCanvas/Ring");
        ASSERT_NE(ring, nullptr);
        // The ring counts only while it is active and something has the focus, and it is recorded
        // under the focused node's name, such as "Confirm".
        if (ring->activeInHierarchy() && focusedNode() != nullptr) {
            highlighted.push_back(focusedNode()->name());
        }
        EXPECT_EQ(highlighted, c.highlighted);
    }
}

// Candidates 0 and 5 expect Female, 6 and 11 Male, which pins the change of gender between 5 and
// 6.
INSTANTIATE_TEST_SUITE_P(Looks, AvatarConfirmTest,
                         ::testing::Values(Choice{0, GenderType::Female}, Choice{5, GenderType::Female},
                                           Choice{6, GenderType::Male}, Choice{11, GenderType::Male}));

} // namespace
