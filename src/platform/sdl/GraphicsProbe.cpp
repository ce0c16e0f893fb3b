/*
 * Holds both ends of a question put to a child process: can an accelerated renderer be made here?
 * Ask spawns the program with its stdout on a pipe, reads until end of output or the deadline,
 * reaps the child and turns what it saw into an Answer. Run is the child's end: it tries the
 * renderer and prints one line. Reply and ParseReply define that line for both ends, so a change
 * to one needs the matching change in the other.
 */
#include "platform/sdl/GraphicsProbe.h"

#include "platform/sdl/GraphicsDriver.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform::GraphicsProbe {

namespace {

// The trailing space belongs to the prefix: ParseReply cuts off exactly this much and keeps the
// rest as the detail.
constexpr std::string_view RENDERER = "renderer ";
constexpr std::string_view NO_RENDERER = "none ";
// A reply is one short line; more is not a reply.
constexpr std::size_t LONGEST_REPLY = 4096;

// SDL's and the driver's texts may hold line breaks, and ParseReply rejects a reply with more than
// the one at its end.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

std::string Quoted(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // Counted after trailing line breaks are gone: 100 characters show as the first 80 and "...",
    // while exactly 80 show whole.
    constexpr std::size_t shown = 80;
    return "'" + OneLine(text.substr(0, shown)) + (text.size() > shown ? "...'" : "'");
}

std::string Seconds(std::chrono::milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(time.count()) / 1000.0);
    return text;
}

// Closes whatever is still open on each way out of Ask. An end closed by hand must be set back to
// -1, or its number would be closed twice.
struct Pipe {
    int read = -1;
    int write = -1;
    ~Pipe() {
        for (int fd : {read, write}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
};

// Reads what the child prints until it closes its output, the deadline passes or the reply grows
// too long; false on the deadline.
bool ReadReply(int fd, std::chrono::steady_clock::time_point deadline, std::string& reply) {
    char buffer[512];
    // The size is tested before each read of up to 512 bytes, so a reply can reach 4096 + 512 =
    // 4608 bytes; Ask takes anything above 4096 as too long.
    while (reply.size() <= LONGEST_REPLY) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than 1 ms left counts as expired. A negative value
        // must not reach poll, which would then wait without limit.
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            return false;
        }
        const ssize_t got = polled < 0 ? -1 : read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of output and a failed poll or read all end the reply here. True means only that
        // reading stopped before the deadline; the text may be empty or cut short.
        if (got <= 0) {
            return true;
        }
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// The child's exit status; a child that outlives the deadline is killed first. False when it was.
bool Reap(pid_t child, std::chrono::steady_clock::time_point deadline, int& status) {
    // waitpid has no timeout, so the child is checked every 2 ms. A deadline already past skips
    // the loop and goes straight to the kill.
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child, SIGKILL);
    // The killed child must still be waited for, or it would stay behind as a zombie.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

} // namespace

std::string Reply(const Answer& answer) {
    const std::string_view kind = answer.outcome == Outcome::Renderer ? RENDERER : NO_RENDERER;
    return std::string(kind) + OneLine(answer.detail) + "\n";
}

std::optional<Answer> ParseReply(const std::string& reply) {
    // The only line break must be the last character, so a reply cut off midway is refused.
    // "renderer llvmpipe\n" gives Renderer with "llvmpipe"; "renderer \n" gives Renderer with an
    // empty detail.
    if (reply.empty() || reply.back() != '\n' || reply.find('\n') != reply.size() - 1) {
        return std::nullopt;
    }
    const std::string line = reply.substr(0, reply.size() - 1);
    for (const auto& [kind, outcome] :
         {std::pair{RENDERER, Outcome::Renderer}, std::pair{NO_RENDERER, Outcome::NoRenderer}}) {
        if (line.rfind(kind, 0) == 0) {
            return Answer{outcome, line.substr(kind.size())};
        }
    }
    return std::nullopt;
}

Answer Ask(const std::string& program, const std::vector<std::string>& arguments,
           std::chrono::milliseconds timeout) {
    Pipe output;
    int ends[2];
    if (pipe(ends) != 0) {
        return {Outcome::NotRun, std::string("no pipe: ") + std::strerror(errno)};
    }
    output.read = ends[0];
    output.write = ends[1];
    // Both ends close when the child's program starts, but the copy that dup2 puts on its stdout
    // does not inherit the flag, so that copy is the one it keeps.
    fcntl(output.read, F_SETFD, FD_CLOEXEC);
    fcntl(output.write, F_SETFD, FD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of `words`, so `words` must be complete before this loop and
    // stay unchanged until the spawn.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so `spawned` is what strerror gets, not errno.
    if (spawned != 0) {
        return {Outcome::NotRun, program + ": " + std::strerror(spawned)};
    }
    // Only the child writes now, so its exit ends the reply.
    close(output.write);
    output.write = -1;

    // One deadline covers both reading and waiting for the exit: with 5 s allowed and a reply
    // ending after 2 s, the child has 3 s left to finish.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string reply;
    const bool answered = ReadReply(output.read, deadline, reply);
    const bool tooLong = reply.size() > LONGEST_REPLY;
    int status = 0;
    // A child that has said all it will may take until the deadline to end; any other ends now.
    const bool ended =
        Reap(child, answered && !tooLong ? deadline : std::chrono::steady_clock::time_point{}, status);
    if (!answered) {
        return {Outcome::Unanswered, "no answer within " + Seconds(timeout)};
    }
    if (tooLong) {
        return {Outcome::Unanswered, "a reply longer than " + std::to_string(LONGEST_REPLY) + " bytes"};
    }
    // A driver that crashes as it is unloaded has still answered.
    if (auto parsed = ParseReply(reply)) {
        return *parsed;
    }
    // Tested before the signal, because a child killed by Reap would otherwise be reported as
    // ended by SIGKILL instead of as late.
    if (!ended) {
        return {Outcome::Unanswered, "no answer within " + Seconds(timeout)};
    }
    if (WIFSIGNALED(status)) {
        return {Outcome::Unanswered, "ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                         strsignal(WTERMSIG(status)) + ")"};
    }
    if (reply.empty()) {
        return {Outcome::Unanswered,
                "no reply, exit code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)};
    }
    return {Outcome::Unanswered, "an unreadable reply " + Quoted(reply)};
}

int Run() {
    // Stays NoRenderer unless a renderer is made; each step that fails puts SDL's reason in the
    // detail.
    Answer answer{Outcome::NoRenderer, {}};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        answer.detail = SDL_GetError();
    } else if (SDL_Window* window = SDL_CreateWindow("First Term", SDL_WINDOWPOS_UNDEFINED,
                                                     SDL_WINDOWPOS_UNDEFINED, 16, 16, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
            // The driver is asked for its name while the renderer, and with it the OpenGL context,
            // still exists.
            answer = {Outcome::Renderer, OpenGlDriver(renderer)};
            SDL_DestroyRenderer(renderer);
        } else {
            // Copied before the window is destroyed, since later SDL calls may replace the error
            // text.
            answer.detail = SDL_GetError();
        }
        SDL_DestroyWindow(window);
    } else {
        answer.detail = SDL_GetError();
    }
    const std::string reply = Reply(answer);
    std::fputs(reply.c_str(), stdout);
    // Flushed before SDL_Quit, so the parent has the whole line even if shutting down crashes or
    // hangs.
    std::fflush(stdout);
    SDL_Quit();
    // Zero even without a renderer: the outcome travels in the reply, and Ask looks at the exit
    // code only when the reply is empty.
    return 0;
}

} // namespace Platform::GraphicsProbe
