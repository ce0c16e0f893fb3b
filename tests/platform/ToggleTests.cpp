/*
 * Checks how toggles change state alone and in a group, and in what order listeners hear of it.
 * Make builds a toggle with a checkmark below the group's node and logs each change together with
 * whether the group had a toggle on at that moment. The events therefore show the state seen
 * during a notification, not just the final one.
 */
#include "TestEngine.h"

#include "platform/scene/Node.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

struct ToggleTest : ::testing::Test {
    std::vector<std::string> events;
    TestEngine t;
    ToggleGroup& group = t.mid().AddChild("Group").AddComponent<ToggleGroup>();
    // Declared after t, so the subscriptions go before the toggles they belong to.
    std::vector<Subscription> subs;

    Toggle& Make(const std::string& name, bool on) {
        Node& node = group.node().AddChild(name);
        Node& mark = node.AddChild("Check");
        auto& toggle = node.AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        toggle.setCheckmark(&mark);
        toggle.setGroup(&group);
        // Subscribing comes last, so setting the first state and joining the group leave events
        // empty.
        subs.push_back(toggle.onValueChanged.Subscribe([this, name, &toggle](bool value) {
            events.push_back(name + (value ? " on" : " off") +
                             (group.AnyTogglesOn() ? " (some on)" : " (none on)"));
            (void)toggle;
        }));
        return toggle;
    }
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirstWhileTheNewOneReadsOn) {
    Toggle& a = Make("A", true);
    Toggle& b = Make("B", false);
    b.setIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // A hears that it is off while B already reads as on. Were B switched only afterwards, the
    // first entry would say "(none on)".
    EXPECT_THAT(events, ElementsAre("A off (some on)", "B on (some on)"));
    EXPECT_FALSE(a.checkmark()->activeSelf());
    EXPECT_TRUE(b.checkmark()->activeSelf());
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&b));
}

TEST_F(ToggleTest, TheToggleThatIsOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    Toggle& a = Make("A", true);
    a.setIsOn(false);
    // The refusal is silent: the state stays and no listener is called.
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(events.empty());
    group.setAllowSwitchOff(true);
    a.setIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(events, ElementsAre("A off (none on)"));
}

TEST_F(ToggleTest, AToggleOutsideAGroupFlipsAndNotifyFreeSettingStaysQuiet) {
    Toggle& lone = t.mid().AddChild("Lone").AddComponent<Toggle>();
    int changes = 0;
    auto sub = lone.onValueChanged.Subscribe([&](bool) { ++changes; });
    lone.setIsOn(true);
    lone.setIsOn(true);
    lone.SetIsOnWithoutNotify(false);
    // Of the three calls only the first counts: the second sets the value the toggle already has,
    // and the third changes it without telling listeners.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(lone.isOn());
}

TEST_F(ToggleTest, DisabledTogglesLeaveTheGroup) {
    Toggle& a = Make("A", true);
    Toggle& b = Make("B", false);
    a.node().SetActive(false);
    EXPECT_THAT(group.toggles(), ElementsAre(&b));
    // A has left the group but keeps its own state, so for now both toggles are on.
    b.setIsOn(true);
    EXPECT_TRUE(a.isOn()); // not in the group while hidden
    a.node().SetActive(true);
    EXPECT_FALSE(b.isOn()); // rejoining while on wins the group
}

} // namespace
