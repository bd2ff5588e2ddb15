#pragma once
// The C++20 coroutine library under one name on every toolchain: engine::coro::coroutine_handle,
// suspend_always, suspend_never. The WebAssembly toolchain's library (libc++ 13) has them only as
// <experimental/coroutine>, where resume() and destroy() are not const: call them on a handle that is
// not const (copy a const one first).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
