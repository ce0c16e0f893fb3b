#pragma once

#include "platform/event/Event.h"

#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// The program's log stream. Messages go to every subscriber (the console echoes them) and, unless
// turned off, to standard error.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static Event<LogLevel, const std::string&>& onMessage();

    // Standard error echo; tests and the console-script runner switch it.
    static void SetPrintToStandardError(bool enabled);
};

} // namespace Platform
