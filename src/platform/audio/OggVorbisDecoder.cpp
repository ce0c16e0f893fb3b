/*
 * Decodes an Ogg Vorbis stream held in memory into interleaved float samples through vorbisfile.
 * Read, Seek and Tell present the byte vector to the library as a seekable file and share one
 * MemoryStream cursor. DecodeOggVorbis opens the stream, checks its layout, reserves a bounded
 * buffer, then appends decoded blocks until the stream ends. Once the stream is open, every way
 * out clears the library's state first.
 */
#include "platform/audio/OggVorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Far more than any bit rate the game's sounds use.
constexpr std::size_t PLAUSIBLE_FRAMES_PER_BYTE = 16;

struct MemoryStream {
    const std::vector<unsigned char>* bytes;
    std::size_t position = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    const std::size_t wanted = size * count;
    // Cannot wrap below zero: Read advances by at most what is left, and Seek refuses positions
    // past the end.
    const std::size_t left = stream->bytes->size() - stream->position;
    const std::size_t n = std::min(wanted, left);
    if (n == 0) {
        return 0;
    }
    std::memcpy(into, stream->bytes->data() + stream->position, n);
    stream->position += n;
    return size > 0 ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream->bytes->size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) {
        target += static_cast<ogg_int64_t>(stream->position);
    } else if (whence == SEEK_END) {
        target += size;
    }
    // The end itself is a valid position, from which Read returns 0. With 100 bytes, SEEK_END with
    // offset 0 gives 100 and passes, while offset 1 is refused.
    if (target < 0 || target > size) {
        return -1;
    }
    stream->position = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

} // namespace

AudioClipPtr DecodeOggVorbis(const std::vector<unsigned char>& bytes, std::string name, std::string& error) {
    MemoryStream stream{&bytes};
    OggVorbis_File file;
    // No close callback: the bytes belong to the caller and the cursor lives on this stack frame.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->rate < 1 || info->rate > MAX_CLIP_SAMPLE_RATE || info->channels < 1 ||
        info->channels > MAX_CLIP_CHANNELS) {
        ov_clear(&file);
        error = "the stream has an unusual layout (up to " + std::to_string(MAX_CLIP_CHANNELS) +
                " channels at up to " + std::to_string(MAX_CLIP_SAMPLE_RATE) + " samples a second)";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = static_cast<int>(info->rate);
    clip->channels = info->channels;
    // The announced length is only a claim of the file: it sizes the buffer as far as the file's
    // size makes it plausible, and the sound may grow past it up to the cap.
    const auto maxFrames = static_cast<std::size_t>(MAX_CLIP_SECONDS) * static_cast<std::size_t>(info->rate);
    // A negative total is an error code; decoding then goes on without a reserve.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) {
        // A 1000-byte file can reserve at most 16000 frames, whatever length it announces.
        const std::size_t plausible = std::min(maxFrames, bytes.size() * PLAUSIBLE_FRAMES_PER_BYTE);
        clip->samples.reserve(std::min(static_cast<std::size_t>(total), plausible) *
                              static_cast<std::size_t>(info->channels));
    }
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns up to 4096 frames per call, 0 at the end and a negative code for an error or a
        // gap in the data. The library owns the memory behind pcm and reuses it, so the samples
        // are copied out before the next call.
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            ov_clear(&file);
            error = "the stream is damaged";
            return nullptr;
        }
        // A chained stream may switch layouts; the clip holds one.
        if (const vorbis_info* current = ov_info(&file, section);
            current == nullptr || current->channels != clip->channels) {
            ov_clear(&file);
            error = "the stream changes its channel count";
            return nullptr;
        }
        // Checked before the block is appended, so the clip never grows past the cap.
        if (clip->frames() + static_cast<std::size_t>(frames) > maxFrames) {
            ov_clear(&file);
            error = "the sound lasts longer than " + std::to_string(MAX_CLIP_SECONDS) + " seconds";
            return nullptr;
        }
        // The library gives one array per channel, the clip wants them interleaved: two channels
        // are stored as left 0, right 0, left 1, right 1.
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < clip->channels; ++c) {
                clip->samples.push_back(pcm[c][f]);
            }
        }
    }
    ov_clear(&file);
    if (clip->samples.empty()) {
        error = "the stream holds no sound";
        return nullptr;
    }
    return clip;
}

} // namespace Platform
