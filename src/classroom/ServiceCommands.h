#pragma once

#include <string>
#include <vector>

namespace Classroom {

// The command line of first-term-service: serve (the default) and the teacher's commands. Each
// returns the process's exit code; mistakes are explained on standard error.
class ServiceCommands {
public:
    static int Run(const std::vector<std::string>& arguments);
    static const char* Usage();
};

} // namespace Classroom
