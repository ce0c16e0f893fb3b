/*
 * Cuts a clip reference down to its bare name by dropping any folders and one trailing ".ogg".
 */
#include "audio/SoundName.h"

namespace Lanthorn::Audio {

std::string SoundName(const std::string& reference) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // reference.
    std::string name = reference.substr(reference.find_last_of('/') + 1);
    const std::string extension = ".ogg";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

} // namespace Lanthorn::Audio
