/*
 * Starts a program with posix_spawn, sends its output to two files and collects its exit status
 * with waitpid. Waiting is done by polling, so a deadline can be kept, and the files are read only
 * after the child has ended. Everything that asks about the child goes through Reap, which
 * remembers that the status was collected; after that the process id is no longer used.
 */
#include "ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Returns an empty string for a file that cannot be opened, just as for an empty one.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Only the first '=' ends the name, so a value may hold more of them.
        const std::string name = text.substr(0, text.find('='));
        // An overridden name is left out here and added below, so the child sees HOME once, with
        // the new value.
        if (overrides.count(name) == 0) {
            merged.push_back(text);
        }
    }
    for (const auto& [name, value] : overrides) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// The pointers lead into the strings of `texts`, which must outlive them and stay unchanged; the
// closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& outputFolder)
    : _outFile(outputFolder / "child-stdout.txt"), _errFile(outputFolder / "child-stderr.txt") {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envpPointers = Pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC drops what an earlier child left in the same folder, so one folder can serve several
    // runs in turn.
    posix_spawn_file_actions_addopen(&actions, 1, _outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, _errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // On failure _pid stays -1, which is what started() tests.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data()) ==
        0) {
        _pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (started() && !Reap(WNOHANG)) {
        kill(_pid, SIGKILL);
        // Options of 0 make this wait block until the killed child is collected, so no zombie is
        // left behind.
        Reap(0);
    }
}

// With WNOHANG waitpid returns 0 while the child runs, so this gives false. Once collected, the id
// may pass to another process, hence the early return.
bool ChildProcess::Reap(int options) {
    if (_reaped) {
        return true;
    }
    if (waitpid(_pid, &_status, options) == _pid) {
        _reaped = true;
    }
    return _reaped;
}

bool ChildProcess::running() {
    return started() && !Reap(WNOHANG);
}

void ChildProcess::Signal(int signal) {
    if (running()) {
        kill(_pid, signal);
    }
}

ChildProcess::Result ChildProcess::Wait(std::chrono::milliseconds timeout) {
    Result result;
    result.started = started();
    if (!result.started) {
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reap comes first, so even a zero timeout notices a child that has already ended.
    while (!Reap(WNOHANG) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!_reaped) {
        result.timedOut = true;
        kill(_pid, SIGKILL);
        Reap(0);
    }
    // A normal exit with status 64 gives exitCode 64 and signal 0; a child killed at the deadline
    // gives exitCode -1 and signal SIGKILL.
    if (WIFEXITED(_status)) {
        result.exitCode = WEXITSTATUS(_status);
    } else if (WIFSIGNALED(_status)) {
        result.signal = WTERMSIG(_status);
    }
    result.out = ReadAll(_outFile);
    result.err = ReadAll(_errFile);
    return result;
}

ChildProcess::Result ChildProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::map<std::string, std::string>& environment,
                                       const std::filesystem::path& outputFolder,
                                       std::chrono::milliseconds timeout) {
    ChildProcess child(program, arguments, environment, outputFolder);
    return child.Wait(timeout);
}
