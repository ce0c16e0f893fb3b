/*
 * UISounds is driven through real buttons, toggles and keys, and sound behaviours through an
 * animator state; the sounds that start are compared by name. A stub clip loader stands in for the
 * asset folder, controls hang under one panel node, and AddSounds wires them. Played then reads
 * the shared SoundManager and empties its SFX channel, so a check sees only what happened since
 * the previous one.
 */
#include "audio/AudioComponents.h"
#include "audio/PlayLawSound.h"
#include "audio/PlaySound.h"
#include "audio/SoundManager.h"
#include "audio/UISounds.h"
#include "platform/anim/AnimatorPlayback.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/resource/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/service/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Lanthorn::Audio;
using Platform::PointerEventType;

namespace {

class UISoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetPrintToStandardError(false);
        // Whatever name is asked for gets the same one-second clip. The length matters: a sound
        // must still be active when Played looks, after a tick of 0.02 s.
        SoundManager::SetClipLoader([](const std::string&, const std::string&) {
            auto clip = std::make_shared<Platform::AudioClip>();
            clip->sampleRate = 22050;
            clip->channels = 1;
            clip->samples.assign(22050, 0.1f);
            return clip;
        });
        panel = &engine.scene().root().AddChild("Panel");
    }
    void TearDown() override {
        SoundManager::Destroy();
        SoundManager::SetClipLoader(nullptr);
        Platform::Log::SetPrintToStandardError(true);
    }

    // Names of the sounds started since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const SoundInterface& sound : SoundManager::ActiveSounds()) {
            names.push_back(sound.name());
        }
        // Stopping and then ticking clears the list; otherwise the next call would report the same
        // sounds again.
        SoundManager::StopSoundsByChannel(SoundChannel::SFX);
        engine.Tick(0.02f);
        return names;
    }

    // Tests create their controls before calling this, and mode and sound names are filled in
    // before AddSounds, so it finds the whole setup in place.
    UISounds& AddSounds(Platform::Node& node, UISounds::Mode mode) {
        UISounds& sounds = node.AddComponent<UISounds>();
        sounds.setMode(mode);
        sounds.buttonSounds() = {"ui_click", "ui_click_disabled", "ui_hover", ""};
        sounds.toggleSounds() = {"ui_toggle_on", "ui_toggle_off", "ui_hover", ""};
        sounds.AddSounds();
        return sounds;
    }

    static void Pointer(Platform::Selectable& control, PointerEventType type) { control.OnPointer(type, {}); }

    Platform::Engine engine{Platform::EngineOptions{nullptr, FT_FIXTURE_DIR, 1.0f / 60.0f}};
    Platform::Node* panel = nullptr;
};

TEST_F(UISoundsTest, ButtonsClickDisabledClickAndHoverOnlyWhileInteractable) {
    auto& button = panel->AddChild("Ok").AddComponent<Platform::Button>();
    AddSounds(*panel, UISounds::Mode::Both);

    Pointer(button, PointerEventType::Enter);
    Pointer(button, PointerEventType::Click);
    Pointer(button, PointerEventType::Exit); // no mouseOut clip: silent
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_hover", "ui_click"}));

    button.setInteractable(false);
    Pointer(button, PointerEventType::Enter);
    Pointer(button, PointerEventType::Click);
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_click_disabled"});

    // Interactable again, so the silence that follows comes from the inactive node alone. A
    // disabled button, by contrast, still answers a click with a sound of its own.
    button.setInteractable(true);
    button.node().SetActive(false);
    Pointer(button, PointerEventType::Click);
    EXPECT_TRUE(Played().empty());
}

TEST_F(UISoundsTest, AKeyPressIsHeardAsAClickWithoutTheHoverSound) {
    auto& button = panel->AddChild("Ok").AddComponent<Platform::Button>();
    auto& toggle = panel->AddChild("Mute").AddComponent<Platform::Toggle>();
    AddSounds(*panel, UISounds::Mode::Both);
    struct Case {
        Platform::Selectable* control;
        Platform::Key key;
        std::vector<std::string> expected;
    };
    // The order matters for the toggle: Enter switches it on and Space then switches the same one
    // off.
    const std::vector<Case> cases = {
        {&button, Platform::Key::Enter, {"ui_click"}},
        {&button, Platform::Key::Space, {"ui_click"}},
        {&toggle, Platform::Key::Enter, {"ui_toggle_on"}},
        {&toggle, Platform::Key::Space, {"ui_toggle_off"}},
    };
    for (const Case& c : cases) {
        // Keys go to the focused control. Press and release are queued together for one tick, and
        // the exact comparison fails if focus adds a hover sound or the release a second click.
        engine.input().SetFocus(c.control);
        engine.QueueInput(Platform::KeyEvent{c.key, true, false, {}});
        engine.QueueInput(Platform::KeyEvent{c.key, false, false, {}});
        engine.Tick(0.02f);
        EXPECT_EQ(Played(), c.expected) << c.control->node().name();
    }
}

TEST_F(UISoundsTest, SwitchingWithinAGroupPlaysOnlyTheNewToggle) {
    auto& group = panel->AddComponent<Platform::ToggleGroup>();
    auto& first = panel->AddChild("First").AddComponent<Platform::Toggle>();
    auto& second = panel->AddChild("Second").AddComponent<Platform::Toggle>();
    auto& loose = panel->AddChild("Loose").AddComponent<Platform::Toggle>();
    first.setGroup(&group);
    second.setGroup(&group);
    AddSounds(*panel, UISounds::Mode::Children);

    first.setIsOn(true);
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_toggle_on"});
    // The group switches first off here. That change stays silent, while the loose toggle below is
    // heard both on and off.
    second.setIsOn(true);
    EXPECT_FALSE(first.isOn());
    EXPECT_EQ(Played(), std::vector<std::string>{"ui_toggle_on"});

    loose.setIsOn(true);
    loose.setIsOn(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_toggle_on", "ui_toggle_off"}));
}

TEST_F(UISoundsTest, ModesChooseWhichControlsSpeak) {
    struct Case {
        UISounds::Mode mode;
        std::vector<std::string> expected; // own click, then the child's
    };
    const std::vector<Case> cases = {
        {UISounds::Mode::Both, {"ui_click", "ui_click"}},
        {UISounds::Mode::Self, {"ui_click"}},
        {UISounds::Mode::Children, {"ui_click"}},
    };
    for (const Case& c : cases) {
        Platform::Node& root = panel->AddChild("Root");
        auto& own = root.AddComponent<Platform::Button>();
        auto& child = root.AddChild("Child").AddComponent<Platform::Button>();
        // A control with its own UISounds is left to it.
        Platform::Node& separate = root.AddChild("Separate");
        auto& separateButton = separate.AddComponent<Platform::Button>();
        // It has no sounds set and AddSounds is not called on it, so a click there is silent
        // unless the outer component reaches in, which would show as an extra name.
        separate.AddComponent<UISounds>();
        AddSounds(root, c.mode);

        Pointer(own, PointerEventType::Click);
        Pointer(child, PointerEventType::Click);
        Pointer(separateButton, PointerEventType::Click);
        EXPECT_EQ(Played(), c.expected) << static_cast<int>(c.mode);
        root.DestroyImmediate();
    }
}

TEST_F(UISoundsTest, StateBehavioursPlayOnEntry) {
    Platform::ComponentRegistry registry;
    AudioComponents::Register(registry);
    EXPECT_TRUE(registry.Has("UISounds"));

    auto controller = std::make_shared<Platform::AnimatorController>();
    controller->name = "Mark";
    Platform::AnimatorLayerData layer;
    layer.name = "Base";
    Platform::AnimatorStateData on;
    on.name = "On";
    // The resource path is heard later as its last part, diplo_stamp. push_back copies, so the
    // state must be complete before it goes into the layer, and the layer before it goes into the
    // controller.
    on.behaviours.push_back({"PlaySound", {{"sound", "Sounds/diplo_stamp"}}, 1});
    on.behaviours.push_back({"PlayLawSound", {}, 2});
    layer.states.push_back(on);
    controller->layers.push_back(layer);

    Platform::AnimatorPlayback playback;
    playback.setController(controller);
    // The behaviour is looked up in the playback, so the controller is set first. The sound name
    // must be in place before the first Evaluate, which enters the state and starts both sounds in
    // list order.
    PlayLawSound* law = PlayLawSound::Find(playback);
    ASSERT_NE(law, nullptr);
    law->setSoundName("success_light_18");
    playback.Evaluate(0.1f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"diplo_stamp", "success_light_18"}));

    // StateBehaviourRegistry is static and outlives this test, unlike the local ComponentRegistry,
    // so both entries are taken out by hand.
    Platform::StateBehaviourRegistry::Unregister("PlaySound");
    Platform::StateBehaviourRegistry::Unregister("PlayLawSound");
}

} // namespace
