/*
 * Reports named events to the analytics client and writes each one to the log too, so an event
 * leaves a trace even where no client is set up. Enabling the component starts the keep-alive
 * loop, which sends through the same LogEvent as outside callers.
 */
#include "online/Analytics.h"

#include "platform/routine/Waits.h"
#include "platform/service/AnalyticsClient.h"
#include "platform/service/Log.h"
#include "platform/service/Services.h"

namespace Tarrow {

using Platform::Log;

Analytics::Analytics() {
    // The first instance stays registered; a later one logs an error and is not reachable through
    // Instance.
    if (Instance == nullptr) {
        Instance = this;
    } else {
        Log::Error("There is already a Analytics instance!");
    }
}

Analytics::~Analytics() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Analytics::OnEnable() {
    Initialize();
}

void Analytics::Initialize() {
    // Stopped first so that two loops do not run side by side after a restart.
    m_KeepAlive.Stop();
    m_KeepAlive = StartRoutine(KeepAlive());
}

Platform::Routine Analytics::KeepAlive() {
    for (;;) {
        LogEvent("keep_alive");
        co_await Platform::WaitSeconds(m_AnalyticsKeepAliveInterval);
    }
}

void Analytics::LogEvent(const std::string& inEvent) {
    if (auto* client = Platform::Services::current().analytics) {
        client->LogEvent(inEvent);
    }
    Log::Info("[AnalyticsCtrl] Event: '" + inEvent + "'");
}

void Analytics::LogEvent(const std::string& inEvent, const std::string& inParamName,
                         const std::string& inParamValue) {
    if (auto* client = Platform::Services::current().analytics) {
        client->LogEvent(inEvent, inParamName, inParamValue);
    }
    Log::Info("[AnalyticsCtrl] Event: '" + inEvent + "' ('" + inParamName + "'='" + inParamValue + "')");
}

} // namespace Tarrow
