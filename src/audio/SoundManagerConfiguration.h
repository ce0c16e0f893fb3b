#pragma once

#include <string>

namespace Lanthorn::Audio {

struct SoundManagerConfiguration {
    // Prefix of every clip path, relative to the asset folder; the game sets "Sounds/".
    std::string directory;
    bool stopTransientsOnLevelLoad = false;
};

} // namespace Lanthorn::Audio
