#pragma once

// The one place the game reaches the standard coroutine support, so a build whose library keeps it
// elsewhere can supply it here.
#include <coroutine>

namespace Platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Platform::co
