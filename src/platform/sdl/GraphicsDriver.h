#pragma once

#include <SDL.h>

#include <string>

namespace Platform {

// The name of the OpenGL driver behind an OpenGL renderer (its context is current), or "".
std::string OpenGlDriver(SDL_Renderer* renderer);

// A driver that rasterizes on the CPU draws the whole screen every frame, several times slower than
// SDL's own software renderer, which draws only what changed.
bool DrawsOnTheCpu(const std::string& driver);

} // namespace Platform
