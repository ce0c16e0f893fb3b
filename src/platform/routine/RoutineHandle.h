#pragma once

#include <memory>

namespace Platform {

struct RoutineEntry;

// Refers to a started routine; copying it is cheap. Stopping an already finished routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : _entry(std::move(entry)) {}

    bool running() const;
    void Stop() const;

private:
    std::weak_ptr<RoutineEntry> _entry;
};

} // namespace Platform
