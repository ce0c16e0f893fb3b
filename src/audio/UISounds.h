#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "util/EnumNames.h"

#include <string>
#include <vector>

namespace Platform {
class Button;
class LayoutFields;
class Toggle;
} // namespace Platform

namespace Lanthorn::Audio {

// Gives the buttons and toggles of a layout their click, toggle and hover sounds, so screens need
// no sound code. Each entry is a clip name (a path such as "Sounds/ui_click" is accepted; only the
// name counts) or empty for silence.
class UISounds : public Platform::Component {
    FT_COMPONENT(UISounds)

public:
    enum class Mode { Both = 0, Self = 1, Children = 2 };

    struct ToggleSounds {
        std::string toggleOn;
        std::string toggleOff;
        std::string mouseOver;
        std::string mouseOut;
    };
    struct ButtonSounds {
        std::string click;
        std::string clickDisabled;
        std::string mouseOver;
        std::string mouseOut;
    };

    // Attaches listeners to the controls chosen by the mode; runs in Awake unless `auto` is off.
    void AddSounds();

    ToggleSounds& toggleSounds() { return _toggleSounds; }
    ButtonSounds& buttonSounds() { return _buttonSounds; }
    Mode mode() const { return _mode; }
    void setMode(Mode mode) { _mode = mode; }

    // Layout fields: toggleOn, toggleOff, toggleMouseOver, toggleMouseOut, click, clickDisabled,
    // mouseOver, mouseOut, mode (Both | Self | Children), auto.
    void Configure(const Platform::LayoutFields& fields) override;

protected:
    void Awake() override;

private:
    void Listen(Platform::Button& button);
    void Listen(Platform::Toggle& toggle);
    static void Play(const std::string& name);

    ToggleSounds _toggleSounds;
    ButtonSounds _buttonSounds;
    Mode _mode = Mode::Both;
    bool _auto = true;
    std::vector<Platform::Subscription> _subscriptions;
};

} // namespace Lanthorn::Audio

namespace Utils {

template <>
struct EnumNames<Lanthorn::Audio::UISounds::Mode> {
    using Mode = Lanthorn::Audio::UISounds::Mode;
    static constexpr std::string_view typeName = "UISounds::Mode";
    static constexpr std::pair<Mode, std::string_view> entries[] = {
        {Mode::Both, "Both"}, {Mode::Self, "Self"}, {Mode::Children, "Children"}};
};

} // namespace Utils
