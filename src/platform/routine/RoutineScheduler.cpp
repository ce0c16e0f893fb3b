/*
 * Starts routines, resumes them when their waits are over and destroys their frames. Launch and
 * Run both go through Resume, which runs a coroutine to its next suspension and then either frees
 * it or begins its new wait. Routines can start and stop others while they run, so stopping only
 * marks an entry finished, and `_depth` holds back its removal from the list until the outermost
 * call ends.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

namespace Platform {

void RoutineEntry::Stop() {
    if (finished) {
        return;
    }
    finished = true;
    // A frame must not be destroyed while it executes, so a running routine is only marked and
    // Resume destroys it. The handle is cleared first because destructors in the frame may call
    // back into this entry.
    if (!running && handle) {
        auto frame = std::exchange(handle, nullptr);
        frame.destroy();
    }
}

RoutineEntry::~RoutineEntry() {
    if (handle) {
        auto frame = std::exchange(handle, nullptr);
        frame.destroy();
    }
}

bool RoutineHandle::running() const {
    auto entry = _entry.lock();
    return entry && !entry->finished;
}

void RoutineHandle::Stop() const {
    if (auto entry = _entry.lock()) {
        entry->Stop();
    }
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    _entries.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    return Launch(std::move(routine), owner, false);
}

RoutineHandle RoutineScheduler::StartLasting(Routine routine, Component& owner) {
    return Launch(std::move(routine), &owner, true);
}

RoutineHandle RoutineScheduler::Launch(Routine routine, Component* owner, bool lasting) {
    auto entry = std::make_shared<RoutineEntry>();
    entry->handle = routine.Release();
    entry->owner = owner;
    entry->lasting = lasting;
    entry->serial = _nextSerial++;
    if (!entry->handle) {
        return {};
    }
    entry->handle.promise().scheduler = this;
    entry->handle.promise().owner = owner;
    // The entry is listed before its first step, so a StopOwnedBy or StopAll made during that step
    // finds it.
    _entries.push_back(entry);
    RoutineHandle result{entry};
    ++_depth;
    Resume(*entry);
    --_depth;
    Compact();
    return result;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (!entry.finished && entry.handle.done()) {
        entry.finished = true;
    }
    // Covers both a coroutine that reached its end and one stopped during the resume above.
    if (entry.finished) {
        auto frame = std::exchange(entry.handle, nullptr);
        frame.destroy();
        return;
    }
    if (auto& wait = entry.handle.promise().wait) {
        wait->Begin(_time);
    }
}

void RoutineScheduler::Run(RoutinePhase phase, std::uint64_t startedBefore) {
    ++_depth;
    // The count is taken once, so routines started during this pass are left for a later one.
    // Starting them can reallocate the list, hence the index and the shared copy of each entry.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineEntry> entry = _entries[i];
        // Serials start at 0, so a `startedBefore` of 5 lets 0 to 4 through and leaves out 5.
        if (entry->finished || entry->running || !entry->handle || entry->serial >= startedBefore) {
            continue;
        }
        auto& wait = entry->handle.promise().wait;
        if (!wait || wait->phase() != phase || !wait->Ready(_time)) {
            continue;
        }
        if (entry->finished) {
            continue; // the condition stopped it
        }
        entry->handle.promise().wait.reset();
        Resume(*entry);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner, bool keepLasting) {
    // Routines without an owner hold null, so a null argument would otherwise stop them all.
    if (owner == nullptr) {
        return;
    }
    ++_depth;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::shared_ptr<RoutineEntry> entry = _entries[i];
        if (entry->owner == owner && !(keepLasting && entry->lasting)) {
            entry->Stop();
        }
    }
    --_depth;
    Compact();
}

void RoutineScheduler::StopAll() {
    ++_depth;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::shared_ptr<RoutineEntry> entry = _entries[i];
        entry->Stop();
    }
    --_depth;
    Compact();
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Compact() {
    // A loop further up the call stack is still indexing the list, and erasing now would shift its
    // entries.
    if (_depth != 0) {
        return;
    }
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->finished; }),
        _entries.end());
}

} // namespace Platform
