#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"

#include <string>

namespace Tarrow {

// Forwards named events to the analytics service and keeps the analytics session alive with a
// "keep_alive" event, the first at once and then every interval, for as long as it runs.
class Analytics : public Platform::Component {
public:
    inline static Analytics* Instance = nullptr;

    Analytics();
    ~Analytics() override;

    float m_AnalyticsKeepAliveInterval = 30;

    void LogEvent(const std::string& inEvent);
    void LogEvent(const std::string& inEvent, const std::string& inParamName,
                  const std::string& inParamValue);
    // Restarts the keep-alive events.
    void Initialize();

protected:
    void OnEnable() override;

private:
    Platform::Routine KeepAlive();

    Platform::RoutineHandle m_KeepAlive;
};

} // namespace Tarrow
