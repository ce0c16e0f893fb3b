#pragma once

#include <string>

namespace Classroom {

// The service's log on standard error, one line per event with the local time. Callers pass
// what happened and to whom, never a password, key, session id or save.
class ServiceLog {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void SetQuiet(bool quiet);
};

} // namespace Classroom
