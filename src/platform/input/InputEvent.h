/*
 * Mouse, touch, keyboard, typed text, resize and quit input each become a small value struct, and
 * one variant holds whichever happened. Window::PollEvent can so hand out a single stream, one
 * event at a time.
 */
#pragma once

#include "platform/render/Geometry.h"

#include <string>
#include <variant>

namespace Platform {

enum class Key {
    Unknown,
    Backquote,
    Tab,
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Space,
    F1,
    F11,
    A,
    C,
    V,
    X,
    Z,
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class PointerPhase { Down, Move, Up, Cancel };

// Mouse and touch alike. Positions are output pixels; pointerId 0 is the mouse, touches count from 1.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;
    int pointerId = 0;
};

struct WheelEvent {
    Vec2 position;
    float deltaY = 0;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    KeyModifiers modifiers;
};

// One character can take several bytes here, such as two for 'é', so the length is not a count of
// characters.
struct TextInputEvent {
    std::string utf8;
};

struct ResizeEvent {
    Vec2 outputSize;
};

struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextInputEvent, ResizeEvent, QuitEvent>;

} // namespace Platform
