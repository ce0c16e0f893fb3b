#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Which renderer a window would get on the graphics card, asked in a short-lived process. An OpenGL
// driver stays mapped once loaded, even after its renderer is gone (llvmpipe's code alone holds
// 44 MB), so a game that learns it must draw in software had better never load it itself.
namespace GraphicsProbe {

// The argument that makes the game the probe.
inline constexpr std::string_view ARGUMENT = "--probe-graphics";

enum class Outcome {
    // An accelerated renderer was made; `detail` names its OpenGL driver ("" for another kind).
    Renderer,
    // None could be made; `detail` is SDL's reason.
    NoRenderer,
    // The probe ran but gave no answer: it crashed, hung or said something else. `detail` says which.
    Unanswered,
    // The probe could not be started; `detail` says why.
    NotRun,
};

struct Answer {
    Outcome outcome = Outcome::NotRun;
    std::string detail;
};

// Runs `program` with `arguments`, straight, without a shell, and reads its reply; a program still
// running after `timeout` is killed.
Answer Ask(const std::string& program, const std::vector<std::string>& arguments,
           std::chrono::milliseconds timeout);

// The probe's own side: tries an accelerated renderer in a hidden window and prints the reply.
// Returns the process's exit code.
int Run();

// The reply's one line, and back; none for anything else.
std::string Reply(const Answer& answer);
std::optional<Answer> ParseReply(const std::string& reply);

} // namespace GraphicsProbe

} // namespace Platform
