#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace Platform {

namespace {
// Voices advance in blocks of the size a sound card asks for, so they end on the same frame.
constexpr std::size_t BLOCK_FRAMES = 1024;
} // namespace

NullAudioDevice::NullAudioDevice(int sampleRate) : _mixer(sampleRate) {}

void NullAudioDevice::Update(float deltaSeconds) {
    _pendingFrames += std::max(0.0f, deltaSeconds) * static_cast<double>(_mixer.outputRate());
    auto frames = static_cast<std::size_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const std::size_t block = std::min(frames, BLOCK_FRAMES);
        _mixer.Advance(block);
        frames -= block;
    }
}

} // namespace Platform
