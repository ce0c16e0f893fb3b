/*
 * Listens to the platform log so a test can assert on what was reported. The constructor turns off
 * printing to standard error and subscribes; each message then lands in one of two public lists by
 * level, other levels are dropped, and the counters search those lists.
 */
#pragma once

#include "platform/service/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Keeps the error and warning lines logged while it lives.
class LogRecorder {
public:
    LogRecorder() {
        Platform::Log::SetPrintToStandardError(false);
        // The callback keeps this pointer, so a recorder must stay where it was built.
        _subscription =
            Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& text) {
                if (level == Platform::LogLevel::Error) {
                    errors.push_back(text);
                } else if (level == Platform::LogLevel::Warning) {
                    warnings.push_back(text);
                }
            });
    }
    ~LogRecorder() { Platform::Log::SetPrintToStandardError(true); }

    int CountErrorsContaining(const std::string& part) const { return Count(errors, part); }
    int CountWarningsContaining(const std::string& part) const { return Count(warnings, part); }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    // Declared last, so it is destroyed before the lists its callback fills.
    Platform::Subscription _subscription;
};
