// Any bytes as a sound file: a clip within the caps, or an error, never a crash or a huge buffer.
#include "FuzzInput.h"

#include "platform/audio/OggVorbisDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    const Platform::AudioClipPtr clip = Platform::DecodeOggVorbis(bytes, "fuzz", error);
    if (!clip) {
        if (error.empty()) {
            FuzzInput::Broken("no clip and no reason");
        }
        return 0;
    }
    if (clip->channels < 1 || clip->channels > Platform::MAX_CLIP_CHANNELS || clip->sampleRate < 1 ||
        clip->seconds() > Platform::MAX_CLIP_SECONDS ||
        clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0) {
        FuzzInput::Broken("a clip outside the caps");
    }
    return 0;
}
