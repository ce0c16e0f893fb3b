#pragma once

#include "platform/input/InputEvent.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace Platform {

// Turns SDL events into the game's input events: the left mouse button and touches become pointers in
// output pixels (touches numbered from 1 while they last), the wheel (positive away from the player,
// whichever way the system flips it), keys and typed text.
class SdlInput {
public:
    // windowSize in window coordinates, outputSize in pixels; they differ on high-density screens.
    std::optional<InputEvent> Translate(const SDL_Event& event, Vec2 windowSize, Vec2 outputSize);

    static Key KeyFor(SDL_Keycode keycode);

private:
    int PointerFor(SDL_FingerID finger);

    std::map<SDL_FingerID, int> _fingers;
};

} // namespace Platform
