/*
 * Translates one SDL event at a time into at most one game event; events the game has no use for
 * give an empty optional. Mouse positions are scaled from window coordinates to output pixels,
 * while touches are scaled straight from their normalised form. The only state kept between calls
 * is the table of fingers now down, so finger events must be passed in the order they happen.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace Platform {

namespace {

// A window without area gives a scale of 1, which avoids dividing by zero. An 800x600 window with
// 1600x1200 pixels gives 2, so a click at (100, 50) lands on (200, 100).
Vec2 Scale(Vec2 windowSize, Vec2 outputSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return {1, 1};
    }
    return {outputSize.x / windowSize.x, outputSize.y / windowSize.y};
}

// Each SDL mask covers the left and the right key, so either one sets the flag.
KeyModifiers ModifiersOf(Uint16 mod) {
    return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

} // namespace

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, Vec2 windowSize, Vec2 outputSize) {
    const Vec2 scale = Scale(windowSize, outputSize);
    switch (event.type) {
    case SDL_QUIT:
        return QuitEvent{};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The size comes from the caller, in pixels; the event's own numbers are in window
            // coordinates.
            return ResizeEvent{outputSize};
        }
        return std::nullopt;
    case SDL_MOUSEMOTION:
        // SDL can also report a touch as mouse input. Those copies are dropped here and below, or
        // one touch would act as two pointers.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return PointerEvent{
            PointerPhase::Move,
            {static_cast<float>(event.motion.x) * scale.x, static_cast<float>(event.motion.y) * scale.y},
            0};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return PointerEvent{
            event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
            {static_cast<float>(event.button.x) * scale.x, static_cast<float>(event.button.y) * scale.y},
            0};
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        return WheelEvent{{static_cast<float>(event.wheel.mouseX) * scale.x,
                           static_cast<float>(event.wheel.mouseY) * scale.y},
                          event.wheel.preciseY * flip};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The number is looked up before the finger is erased, so the Up event carries the same
        // pointer as its Down.
        const int pointer = PointerFor(event.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // output size and not by scale.
        const Vec2 position{event.tfinger.x * outputSize.x, event.tfinger.y * outputSize.y};
        if (event.type == SDL_FINGERUP) {
            _fingers.erase(event.tfinger.fingerId);
            return PointerEvent{PointerPhase::Up, position, pointer};
        }
        return PointerEvent{event.type == SDL_FINGERDOWN ? PointerPhase::Down : PointerPhase::Move, position,
                            pointer};
    }
    // Keys without a mapping are still reported, as Key::Unknown.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return KeyEvent{KeyFor(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0,
                        ModifiersOf(event.key.keysym.mod)};
    case SDL_TEXTINPUT:
        return TextInputEvent{event.text.text};
    default:
        return std::nullopt;
    }
}

Key SdlInput::KeyFor(SDL_Keycode keycode) {
    switch (keycode) {
    case SDLK_BACKQUOTE:
        return Key::Backquote;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F11:
        return Key::F11;
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_v:
        return Key::V;
    case SDLK_x:
        return Key::X;
    case SDLK_z:
        return Key::Z;
    default:
        return Key::Unknown;
    }
}

// Hands a new finger the lowest number from 1 that is not in use; 0 belongs to the mouse. With
// fingers 1, 2 and 3 down and 2 lifted, the next finger gets 2 while the others keep theirs.
int SdlInput::PointerFor(SDL_FingerID finger) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) {
        return it->second;
    }
    int pointer = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [&](const auto& entry) { return entry.second == pointer; })) {
        ++pointer;
    }
    _fingers[finger] = pointer;
    return pointer;
}

} // namespace Platform
