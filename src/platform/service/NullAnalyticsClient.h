#pragma once

#include "platform/service/AnalyticsClient.h"

namespace Platform {

// Where no analytics service is wired in, events go nowhere.
class NullAnalyticsClient final : public AnalyticsClient {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
};

} // namespace Platform
