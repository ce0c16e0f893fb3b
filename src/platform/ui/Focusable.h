#pragma once

#include "platform/input/InputEvent.h"

#include <string>

namespace Platform {

// A control that takes keyboard focus: pressing it focuses it, Tab moves focus between them in tree order.
class Focusable {
public:
    virtual ~Focusable() = default;
    virtual bool CanFocus() const = 0;
    virtual void OnFocus() = 0;
    virtual void OnBlur() = 0;
    // Returns whether the key was used; Tab that is not used moves the focus.
    virtual bool OnKey(const KeyEvent& key) = 0;
    virtual void OnText(const std::string& utf8) = 0;
    // Whether the window should deliver text input (an on-screen keyboard on touch devices).
    virtual bool WantsTextInput() const { return true; }
};

} // namespace Platform
