#pragma once

#include <string>

namespace Platform {
class Engine;
class ImageCodec;
} // namespace Platform

// Draws the White House in play: the mailbox with mail waiting, the longest shipped bill open, the
// same bill judged line by line after signing, and the longest letter open. Writes
// <folder>/Situation_WhiteHouse<Situation>.png and returns how many pictures could not be drawn or saved.
class WhiteHouseGallery {
public:
    static int Render(Platform::Engine& engine, Platform::ImageCodec& codec, const std::string& folder);
    // The shipped bill whose lines, and the letter whose text, take the most room: the ones most
    // likely to overflow their paper.
    static std::string LongestBill();
    static std::string LongestLetter();
};
