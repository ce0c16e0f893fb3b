#pragma once

#include <string>

namespace Platform {
class Engine;
class ImageCodec;
} // namespace Platform

// Draws the map with the HUD over it in set game situations (a turn-1 map with a full queue, a
// wartime map, a bill in hand small and opened, a letter in hand run out, a closed Capitol with
// its labels and a card in flight), each to <folder>/Situation_<Name>.png. Returns how many could
// not be drawn.
class GallerySituations {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder);
};
