/*
 * Puts each message on standard error as a single line of local time, level and text, and drops it
 * while the quiet flag is set.
 */
#include "classroom/ServiceLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace Classroom {

namespace {

std::atomic<bool> quietLog{false};
std::mutex logMutex;

void Write(const char* level, const std::string& text) {
    if (quietLog) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local buffer; localtime's shared one could be overwritten by another
    // thread.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s %s %s\n", stamp, level, text.c_str());
}

} // namespace

void ServiceLog::Info(const std::string& text) {
    Write("info", text);
}

void ServiceLog::Warning(const std::string& text) {
    Write("warning", text);
}

void ServiceLog::Error(const std::string& text) {
    Write("error", text);
}

void ServiceLog::SetQuiet(bool quiet) {
    quietLog = quiet;
}

} // namespace Classroom
