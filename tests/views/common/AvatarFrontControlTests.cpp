/*
 * Shows the front figure prefab in a test world and checks how AvatarFrontControl turns an avatar
 * type into body and head sprites and an animator integer, and how talking and bobbing set
 * animator flags. The fixture keeps a Game, the world and a pointer to the figure, and the tests
 * tick the world where a change needs a frame to arrive. On reactivation the figure takes its
 * avatar from the game session.
 */
#include "views/common/ViewWorld.h"

#include "flow/Game.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "views/common/AvatarFrontControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shipped front figure under the middle layer, with a game whose session picks the avatar.
class AvatarFrontTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use figure without
    // checking it.
    void SetUp() override {
        Platform::Node* node = world.harness.Show("Prefabs/AvatarFront");
        ASSERT_NE(node, nullptr);
        figure = node->GetComponent<AvatarFrontControl>();
        ASSERT_NE(figure, nullptr);
        world.Tick(2);
    }
    std::string Sprite(const char* part) const {
        // The part must exist below Figure and carry an Image, since the lookups are dereferenced
        // directly.
        return figure->node().Find(std::string("Figure/") + part)->GetComponent<Platform::Image>()->sprite();
    }
    Platform::Animator& animator() const {
        return *figure->node().Find("Figure")->GetComponent<Platform::Animator>();
    }

    // Members are built in order and destroyed in reverse, so the game exists before the world and
    // outlives it.
    Game game;
    ViewWorld world;
    AvatarFrontControl* figure = nullptr;
};

struct Look {
    AvatarType avatar;
    // Expected both from the animator's "Body" integer and from BodyOf: 1 goes with the female
    // build, 2 with the male one.
    int body;
    const char* bodySprite;
    const char* headSprite;
};

// WithParamInterface adds GetParam to the existing fixture, so the parameterized cases share its
// SetUp.
class AvatarFrontLook : public AvatarFrontTest, public ::testing::WithParamInterface<Look> {};

TEST_P(AvatarFrontLook, TakesTheBuildHandsAndHeadOfTheAvatar) {
    const Look look = GetParam();
    figure->SetAvatar(look.avatar);
    EXPECT_EQ(Sprite("Body"), look.bodySprite);
    EXPECT_EQ(Sprite("Head"), look.headSprite);
    EXPECT_EQ(animator().GetInteger("Body"), look.body);
    EXPECT_EQ(AvatarFrontControl::BodyOf(look.avatar), look.body);
}

// Avatars 5 and 6 lie on either side of the change of build, so a boundary moved by one would fail
// here.
INSTANTIATE_TEST_SUITE_P(
    Avatars, AvatarFrontLook,
    ::testing::Values(Look{AvatarType::Avatar0, 1, "art/characters/body/female_front.svg",
                           "art/characters/heads/avatar_0_front.svg"},
                      Look{AvatarType::Avatar5, 1, "art/characters/body/female_front.svg",
                           "art/characters/heads/avatar_5_front.svg"},
                      Look{AvatarType::Avatar6, 2, "art/characters/body/male_front.svg",
                           "art/characters/heads/avatar_6_front.svg"},
                      Look{AvatarType::Avatar11, 2, "art/characters/body/male_front.svg",
                           "art/characters/heads/avatar_11_front.svg"}));

TEST_F(AvatarFrontTest, TalkingBobbingAndLoopingTalkDriveTheFigure) {
    EXPECT_TRUE(animator().GetBool("Bobble/Idle"));
    figure->Talk();
    // The animator reaches "Talking" after a frame, while the flags set by LoopingTalk and Bobble
    // below are read straight after the call.
    world.Tick();
    EXPECT_FALSE(animator().GetBool("Bobble/Idle"));
    EXPECT_EQ(animator().currentState(0), "Talking");

    figure->LoopingTalk(true);
    EXPECT_TRUE(figure->isLoopingTalk());
    EXPECT_TRUE(animator().GetBool("Newscast/Chat"));

    // Bobbing replaces the looping talk: the chat flag goes off as the idle flag comes on.
    figure->Bobble(true);
    EXPECT_FALSE(animator().GetBool("Newscast/Chat"));
    EXPECT_TRUE(animator().GetBool("Bobble/Idle"));
}

TEST_F(AvatarFrontTest, ComingBackItShowsTheSessionsAvatarAndStopsALoopingTalk) {
    figure->LoopingTalk(true);
    // Changed while the figure is active; the new avatar is expected once the figure has been
    // switched off and on. The same round trip must end the looping talk started above, together
    // with its animator flag.
    game.session().setAvatar(AvatarType::Avatar9);
    figure->node().SetActive(false);
    world.Tick();
    figure->node().SetActive(true);
    world.Tick(2);
    EXPECT_EQ(figure->avatar(), AvatarType::Avatar9);
    EXPECT_EQ(Sprite("Head"), "art/characters/heads/avatar_9_front.svg");
    EXPECT_EQ(animator().GetInteger("Body"), 2);
    EXPECT_FALSE(figure->isLoopingTalk());
    EXPECT_FALSE(animator().GetBool("Newscast/Chat"));
}

} // namespace
