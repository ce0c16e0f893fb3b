#pragma once

#include <string>

class Game;
namespace Platform {
class Engine;
class ImageCodec;
class ViewManager;
} // namespace Platform

// Draws the screens around the turns in the states a player meets them: the President speaking the
// chosen agenda, a speech to Congress with two lines to choose from, each year-end newscast on its
// first line, the farewell address, the end screen with the score counted up, and a filled-in
// certificate, each to <folder>/Term_<Name>.png. Returns how many could
// not be drawn.
class TermGallery {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder,
                      Game& game, Platform::ViewManager& views);
};
