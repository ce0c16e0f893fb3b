#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/RoutineWait.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Component;
class Time;

struct RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    // Keeps running while the owner is disabled; stops when it is destroyed.
    bool lasting = false;
    // Start order; a phase can leave out the routines started after a point.
    std::uint64_t serial = 0;
    bool running = false;
    bool finished = false;

    // Ends the routine; its frame is destroyed now or, while it is executing, when it next suspends.
    void Stop();
    ~RoutineEntry();
};

// Runs the routines of one engine on the main thread.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. With an owner it stops when the owner is
    // disabled or destroyed; without one it runs until it ends or is stopped by its handle.
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    // Runs the routine at once up to its first wait; it stops only when the owner is destroyed.
    RoutineHandle StartLasting(Routine routine, Component& owner);
    // Stops the owner's routines; `keepLasting` spares those started with StartLasting.
    void StopOwnedBy(const Component* owner, bool keepLasting = false);
    void StopAll();

    // Resumes every routine whose wait of this phase is over, leaving out those started at or after
    // `startedBefore` (a value of nextSerial() taken earlier).
    void Run(RoutinePhase phase, std::uint64_t startedBefore = UINT64_MAX);
    std::uint64_t nextSerial() const { return _nextSerial; }

    std::size_t runningCount() const;
    const Time& time() const { return _time; }

private:
    RoutineHandle Launch(Routine routine, Component* owner, bool lasting);
    void Resume(RoutineEntry& entry);
    void Compact();

    const Time& _time;
    std::vector<std::shared_ptr<RoutineEntry>> _entries;
    int _depth = 0;
    std::uint64_t _nextSerial = 0;
};

} // namespace Platform
