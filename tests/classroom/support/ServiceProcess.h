#pragma once

#include "app/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The real first-term-service serving a data folder on a free loopback port.
class ServiceProcess {
public:
    ServiceProcess(const std::filesystem::path& binary, const std::filesystem::path& dataFolder,
                   const std::vector<std::string>& extraArguments = {});

    // The address it printed, once it serves; empty when it did not start within the time.
    const std::string& url() const { return _url; }
    void Kill();
    ChildProcess::Result Stop();
    std::string output() const;

private:
    std::filesystem::path _logFolder;
    std::unique_ptr<ChildProcess> _process;
    std::string _url;
};
