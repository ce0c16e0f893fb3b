#pragma once

// The one place the game reaches the standard coroutine support. The web build's library (libc++ 13)
// still keeps it under <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>

namespace Platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Platform::co
#else
#include <experimental/coroutine>

namespace Platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Platform::co
#endif
