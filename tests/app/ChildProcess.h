#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs a program as a child process with its output captured in files, so that a test can wait
// for it with a deadline and read what it printed. A child still running at the deadline is killed.
class ChildProcess {
public:
    struct Result {
        bool started = false;
        bool timedOut = false;
        // The exit status, or -1 when the child was ended by a signal.
        int exitCode = -1;
        int signal = 0;
        std::string out;
        std::string err;
    };

    // `environment` entries are added to (or replace those of) this process's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& outputFolder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    bool running();
    void Signal(int signal);
    Result Wait(std::chrono::milliseconds timeout);

    // Starts the program and waits for it.
    static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment,
                      const std::filesystem::path& outputFolder, std::chrono::milliseconds timeout);

private:
    bool Reap(int options);

    pid_t _pid = -1;
    int _status = 0;
    bool _reaped = false;
    std::filesystem::path _outFile;
    std::filesystem::path _errFile;
};
