#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Platform {

// Decodes a whole Ogg Vorbis stream held in memory. On failure returns null and says why in `error`.
AudioClipPtr DecodeOggVorbis(const std::vector<unsigned char>& bytes, std::string name, std::string& error);

} // namespace Platform
