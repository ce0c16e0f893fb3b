#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace Platform {

// Reads the clip stored at `path` + ".ogg". A missing file gives null quietly (the caller decides
// how to report it); a file that cannot be decoded gives null and an error naming the file.
AudioClipPtr LoadAudioClip(const std::string& path, const std::string& name);

// The file a clip is read from.
std::string AudioClipFile(const std::string& path);

} // namespace Platform
