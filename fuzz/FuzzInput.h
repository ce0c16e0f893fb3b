#pragma once

#include "platform/service/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What every harness shares: the input as text, a quiet log, and a way to stop on a broken promise.
namespace FuzzInput {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at each NUL byte, which none of the text formats may hold: one input feeds several
// files or replies in turn.
inline std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    return parts;
}

// The log goes nowhere while a harness runs: printing every refused input would be most of the work.
inline void Quiet() {
    Platform::Log::SetPrintToStandardError(false);
}

// A property of the code that does not hold: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

} // namespace FuzzInput
