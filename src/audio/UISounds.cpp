/*
 * Gives buttons and toggles their click, switch and hover sounds. Configure reads the sound names,
 * mode and auto flag from a layout. With auto on, Awake calls AddSounds, which picks controls on
 * this node, below it or both and subscribes to their events through Listen. The handlers choose a
 * sound when an event fires and pass it to Play, which starts it on the SFX channel. Configure
 * must run before Awake for mode and auto to count there.
 */
#include "audio/UISounds.h"

#include "audio/SoundManager.h"
#include "audio/SoundName.h"
#include "platform/resource/LayoutFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "util/Util.h"

namespace Lanthorn::Audio {

void UISounds::Configure(const Platform::LayoutFields& fields) {
    auto read = [&fields](const char* name, std::string& into) {
        // The current value is the fallback, so an absent field keeps the sound it had.
        into = SoundName(fields.String(name, into));
    };
    read("toggleOn", _toggleSounds.toggleOn);
    read("toggleOff", _toggleSounds.toggleOff);
    read("toggleMouseOver", _toggleSounds.mouseOver);
    read("toggleMouseOut", _toggleSounds.mouseOut);
    read("click", _buttonSounds.click);
    read("clickDisabled", _buttonSounds.clickDisabled);
    read("mouseOver", _buttonSounds.mouseOver);
    read("mouseOut", _buttonSounds.mouseOut);
    _auto = fields.Bool("auto", _auto);
    if (fields.Has("mode")) {
        const std::string mode = fields.String("mode", "Both");
        if (const auto parsed = Utils::Util::TryParseEnum<Mode>(mode)) {
            _mode = *parsed;
        } else {
            // An unknown mode is reported and _mode keeps its value.
            fields.Error("mode", "is '" + mode + "'; expected Both, Self or Children");
        }
    }
}

void UISounds::Awake() {
    if (_auto) {
        AddSounds();
    }
}

void UISounds::AddSounds() {
    // Starting from an empty list means a repeated call, for instance after controls were added,
    // rebuilds the subscriptions and does not pile up entries.
    _subscriptions.clear();
    Platform::Node& self = node();
    if (_mode == Mode::Both || _mode == Mode::Children) {
        // A control with its own UISounds speaks for itself.
        auto below = [&self](const Platform::Component& control) {
            // This node is left to the Self branch. In a panel with buttons A and B, where B has
            // its own UISounds, only A is taken here.
            return &control.node() != &self && control.node().GetComponent<UISounds>() == nullptr;
        };
        for (Platform::Button* button : self.GetComponentsInChildren<Platform::Button>(true)) {
            if (below(*button)) {
                Listen(*button);
            }
        }
        for (Platform::Toggle* toggle : self.GetComponentsInChildren<Platform::Toggle>(true)) {
            if (below(*toggle)) {
                Listen(*toggle);
            }
        }
    }
    if (_mode == Mode::Both || _mode == Mode::Self) {
        if (auto* button = self.GetComponent<Platform::Button>()) {
            Listen(*button);
        }
        if (auto* toggle = self.GetComponent<Platform::Toggle>()) {
            Listen(*toggle);
        }
    }
}

void UISounds::Listen(Platform::Button& button) {
    // The handler refers to this component and the button, so both must exist for as long as it
    // can be called.
    _subscriptions.push_back(button.onPointerEvent.Subscribe(
        [this, &button](Platform::PointerEventType type, const Platform::PointerEventData& data) {
            const bool interactable = button.IsInteractable();
            // A key press passes over the control without a pointer: only the click is heard.
            const bool hover = interactable && !data.fromKeyboard;
            if (type == Platform::PointerEventType::Click && button.node().activeInHierarchy()) {
                // A disabled button still answers a click, with a sound of its own, but stays
                // silent on hover.
                Play(interactable ? _buttonSounds.click : _buttonSounds.clickDisabled);
            } else if (type == Platform::PointerEventType::Enter && hover) {
                Play(_buttonSounds.mouseOver);
            } else if (type == Platform::PointerEventType::Exit && hover) {
                Play(_buttonSounds.mouseOut);
            }
        }));
}

void UISounds::Listen(Platform::Toggle& toggle) {
    _subscriptions.push_back(toggle.onValueChanged.Subscribe([this, &toggle](bool on) {
        if (!toggle.node().activeInHierarchy()) {
            return;
        }
        if (on) {
            Play(_toggleSounds.toggleOn);
            return;
        }
        // Switching within a group: only the toggle that turned on is heard.
        const Platform::ToggleGroup* group = toggle.group();
        // When B replaces A and is already on as A reports off, only B's toggleOn is heard. A
        // toggle without a group, or one that leaves its group with none on, plays toggleOff.
        if (group == nullptr || !group->AnyTogglesOn()) {
            Play(_toggleSounds.toggleOff);
        }
    }));
    _subscriptions.push_back(toggle.onPointerEvent.Subscribe(
        [this, &toggle](Platform::PointerEventType type, const Platform::PointerEventData& data) {
            // Clicks need no case here, since the change of value already has its sound.
            if (!toggle.IsInteractable() || data.fromKeyboard) {
                return;
            }
            if (type == Platform::PointerEventType::Enter) {
                Play(_toggleSounds.mouseOver);
            } else if (type == Platform::PointerEventType::Exit) {
                Play(_toggleSounds.mouseOut);
            }
        }));
}

void UISounds::Play(const std::string& name) {
    // An empty name leaves that event mute; passed on, it would make the manager try to load a
    // clip for it.
    if (!name.empty()) {
        SoundManager::PlaySFX(name);
    }
}

} // namespace Lanthorn::Audio
