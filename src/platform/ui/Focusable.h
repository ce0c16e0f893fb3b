#pragma once

#include "platform/input/InputEvent.h"

#include <string>

namespace Platform {

// A control that takes keyboard focus: pressing it focuses it, Tab and the arrows move focus between
// them, Enter and Space press the focused one as a click does.
class Focusable {
public:
    virtual ~Focusable() = default;
    virtual bool CanFocus() const = 0;
    virtual void OnFocus() {}
    virtual void OnBlur() {}
    // Returns whether the key was used; a key that is not used moves or presses the focus.
    virtual bool OnKey(const KeyEvent&) { return false; }
    virtual void OnText(const std::string&) {}
    // Whether the window should deliver text input (an on-screen keyboard on touch devices).
    virtual bool WantsTextInput() const { return false; }
    // Tab visits lower numbers first; equal numbers keep the order of the tree.
    virtual int focusOrder() const { return 0; }
};

} // namespace Platform
