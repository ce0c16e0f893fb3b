#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Platform {

// A clip holds its whole sound in memory, so a stream is refused beyond these.
constexpr int MAX_CLIP_SECONDS = 600;
constexpr int MAX_CLIP_CHANNELS = 8;
constexpr long MAX_CLIP_SAMPLE_RATE = 192000;

// Decodes a whole Ogg Vorbis stream held in memory. On failure returns null and says why in `error`.
AudioClipPtr DecodeOggVorbis(const std::vector<unsigned char>& bytes, std::string name, std::string& error);

} // namespace Platform
