/*
 * Runs the service binary as a child process and learns its address from what it prints. The
 * constructor returns once the address line is complete, or with an empty url when the child exits
 * or 30 seconds pass, so callers can check url().
 */
#include "support/ServiceProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

ServiceProcess::ServiceProcess(const std::filesystem::path& binary, const std::filesystem::path& dataFolder,
                               const std::vector<std::string>& extraArguments)
    : _logFolder(dataFolder.parent_path() / (dataFolder.filename().string() + "-log")) {
    std::filesystem::create_directories(_logFolder);
    std::vector<std::string> arguments{"serve", "--data", dataFolder.string(), "--port", "0", "--quiet"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    _process = std::make_unique<ChildProcess>(binary.string(), arguments,
                                              std::map<std::string, std::string>{}, _logFolder);
    const std::string marker = "classroom service at ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (_process->running() && std::chrono::steady_clock::now() < deadline) {
        const std::string text = output();
        // The line break is required too, because a read may catch the line half written and cut
        // the port short.
        if (const auto at = text.find(marker);
            at != std::string::npos && text.find('\n', at) != std::string::npos) {
            _url = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Reads the file from the start each time. A file that does not exist yet gives an empty string.
std::string ServiceProcess::output() const {
    std::ifstream in(_logFolder / "child-stdout.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// SIGKILL cannot be handled, so the service gets no chance to finish its work. Waiting matters
// because callers open its database next.
void ServiceProcess::Kill() {
    _process->Signal(SIGKILL);
    _process->Wait(std::chrono::seconds(10));
}

ChildProcess::Result ServiceProcess::Stop() {
    _process->Signal(SIGTERM);
    return _process->Wait(std::chrono::seconds(10));
}
