/*
 * Checks that two mute switches share one session state. Pressing On in the first switch silences
 * the sound channels and flips the second switch as well; pressing Off in the second restores the
 * volumes and flips the first back.
 */
#include "flow/FlowWorld.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "views/common/MuteToggleControl.h"

#include <gtest/gtest.h>

namespace {

using Lanthorn::Audio::SoundChannel;
using Lanthorn::Audio::SoundManager;

struct Switch {
    explicit Switch(Platform::Node& parent, const std::string& name) : node(parent.AddChild(name)) {
        on = &node.AddChild("On").AddComponent<Platform::Button>();
        off = &node.AddChild("Off").AddComponent<Platform::Button>();
        // The control is added last, when its "On" and "Off" children already exist.
        node.AddComponent<MuteToggleControl>();
    }
    Platform::Node& node;
    Platform::Button* on;
    Platform::Button* off;
};

TEST(MuteToggleControl, MutesAndRestoresTheTargetMusicVolume) {
    FlowWorld world;
    Platform::Node& root = world.engine->scene().root();
    Switch first(root, "First");
    Switch second(root, "Second");
    world.Frames(1);
    // A music volume other than 1 shows that unmuting brings back the chosen level: BG returns to
    // 0.4 while VOICE returns to 1.
    world.game->SetMusicVolume(0.4f, 0);
    first.on->onClick.Raise();
    EXPECT_TRUE(world.session().muted());
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::SFX), 0);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 0);
    EXPECT_FALSE(first.on->node().activeSelf());
    EXPECT_TRUE(second.off->node().activeSelf()) << "the other switch follows the session";
    second.off->onClick.Raise();
    EXPECT_FALSE(world.session().muted());
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::BG), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(SoundChannel::VOICE), 1);
    EXPECT_TRUE(first.on->node().activeSelf());
}

} // namespace
