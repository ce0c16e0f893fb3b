#pragma once

#include <string>

namespace Platform {
class Engine;
class ImageCodec;
} // namespace Platform

// Draws every view asset under Views/ on its own, shown, and writes each picture to
// <folder>/<View>.png, then the game situations of GallerySituations, the White House in play and the
// department moments of GalleryDepartments. Returns how many pictures could not be drawn or saved.
class Gallery {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder);
    // Writes what the renderer shows now, warning of every text that does not fit its box; false,
    // with the error logged, when it cannot.
    static bool Save(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& file);
};
