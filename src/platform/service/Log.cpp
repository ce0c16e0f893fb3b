/*
 * Sends each message to standard error, if enabled, and then to the subscribers of one event
 * shared by the whole program.
 */
#include "platform/service/Log.h"

#include <cstdio>

namespace Platform {

namespace {

struct LogState {
    Event<LogLevel, const std::string&> onMessage;
    bool printToStandardError = true;
};

// Built on first use, so code that logs during static initialization already finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // A string_view need not end in a zero, which "%s" requires; subscribers get the same copy.
    const std::string text(message);
    if (state.printToStandardError) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    }
    state.onMessage.Raise(level, text);
}

Event<LogLevel, const std::string&>& Log::onMessage() {
    return State().onMessage;
}

void Log::SetPrintToStandardError(bool enabled) {
    State().printToStandardError = enabled;
}

} // namespace Platform
