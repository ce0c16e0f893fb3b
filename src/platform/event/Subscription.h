/*
 * Wraps a cancel callback in a move-only handle that runs it at most once: on Reset, on
 * destruction, or when another subscription is assigned over it.
 */
#pragma once

#include <functional>

namespace Platform {

// Keeps one handler attached to an event; destroying or resetting it detaches the handler.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    // A moved-from std::function may still hold its target; clearing it keeps the source from
    // cancelling too.
    Subscription(Subscription&& other) noexcept : _cancel(std::move(other._cancel)) { other._cancel = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _cancel = std::move(other._cancel);
            other._cancel = nullptr;
        }
        return *this;
    }

    void Reset() {
        if (_cancel) {
            // Emptied before the call, so a callback that re-enters Reset finds nothing to run.
            auto cancel = std::move(_cancel);
            _cancel = nullptr;
            cancel();
        }
    }

    bool active() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace Platform
