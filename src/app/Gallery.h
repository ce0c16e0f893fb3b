#pragma once

#include <string>

namespace Platform {
class Engine;
class ImageCodec;
} // namespace Platform

// Draws every view asset under Views/ on its own, shown, and writes each picture to
// <folder>/<View>.png. Returns how many views could not be loaded or saved.
class Gallery {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder);
};
