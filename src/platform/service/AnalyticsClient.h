#pragma once

#include <string>

namespace Platform {

// The analytics service: named events, optionally with one named text parameter.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
};

} // namespace Platform
