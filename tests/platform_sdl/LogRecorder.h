#pragma once

#include "platform/service/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Keeps the error lines logged while it lives.
class LogRecorder {
public:
    LogRecorder() {
        Platform::Log::SetPrintToStandardError(false);
        _subscription =
            Platform::Log::onMessage().Subscribe([this](Platform::LogLevel level, const std::string& text) {
                if (level == Platform::LogLevel::Error) {
                    errors.push_back(text);
                }
            });
    }
    ~LogRecorder() { Platform::Log::SetPrintToStandardError(true); }

    int CountErrorsContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(part) != std::string::npos;
        }));
    }

    std::vector<std::string> errors;

private:
    Platform::Subscription _subscription;
};
