#pragma once

#include "platform/render/ImageData.h"

#include <filesystem>
#include <optional>

// Reading the pictures a run of the game wrote, and telling apart what they show.
namespace Pictures {

// A part of a picture, in its pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::optional<Platform::ImageData> ReadPng(const std::filesystem::path& file);

// The share of pixels that stand out from the picture's most common colour: a screen that shows
// nothing but its background, or a barely visible speck, has none.
double ShareStandingOut(const Platform::ImageData& image);

// The share of the area's pixels that differ plainly between two pictures of the same size.
double ShareChanged(const Platform::ImageData& a, const Platform::ImageData& b, Area area);

} // namespace Pictures
