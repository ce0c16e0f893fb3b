#pragma once

#include "Sound.h"

#include <string>

namespace Synth {

// Encodes mono samples as Ogg Vorbis. The stream serial is fixed so that the same samples
// always give the same bytes. Returns false (with a message in `error`) when writing fails.
bool WriteOggVorbis(const std::string& path, const Samples& samples, float quality, std::string& error);

} // namespace Synth
