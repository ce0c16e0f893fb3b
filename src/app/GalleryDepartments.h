#pragma once

#include <string>

namespace Platform {
class Engine;
class ImageCodec;
} // namespace Platform

// Draws the department screen and the trip in set moments — each department with a task open, the
// law verdicts, the State newspaper, the force choice at Defense, and the trip's flight, newspaper,
// clock and secret flight — each to <folder>/Department_<Name>.png. Returns how many could not be drawn.
class GalleryDepartments {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder);
};
