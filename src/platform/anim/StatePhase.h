#pragma once

namespace Platform {

// The three moments of a state an animator reports.
enum class StatePhase {
    Entered,
    Finished, // normalized time reached 1, once per entry
    Left,
};

} // namespace Platform
