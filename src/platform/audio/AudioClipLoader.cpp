/*
 * Reads a whole clip file into memory and hands the bytes to the Ogg Vorbis decoder, logging a
 * decode failure.
 */
#include "platform/audio/AudioClipLoader.h"

#include "platform/audio/OggVorbisDecoder.h"
#include "platform/service/Log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Platform {

std::string AudioClipFile(const std::string& path) {
    return path + ".ogg";
}

AudioClipPtr LoadAudioClip(const std::string& path, const std::string& name) {
    const std::string file = AudioClipFile(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    // The extra parentheses make the first argument an expression; without them this line would
    // declare a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    std::string error;
    AudioClipPtr clip = DecodeOggVorbis(bytes, name, error);
    if (!clip) {
        Log::Error("Audio: cannot decode " + file + ": " + error);
    }
    return clip;
}

} // namespace Platform
