#pragma once

namespace Platform {

// The player's wish for less movement on screen: an animation that would play longer than
// `longSeconds` starts at its end pose instead, while short feedback (a button's press, a flash)
// still plays. Looping states keep playing: they have no end to jump to.
struct ReducedMotion {
    static constexpr float longSeconds = 0.5f;

    static bool on() { return _on; }
    static void set(bool on) { _on = on; }

private:
    inline static bool _on = false;
};

} // namespace Platform
