#pragma once
// Timed routines: C++20 coroutines owned by a component, woken by the engine in game time.
//
//   engine::Routine Blink() { Show(); co_await engine::Wait(2.0f); Hide(); }
//   StartRoutine(Blink());   // runs Show() now, Hide() two seconds of game time later
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/routine_frames.h"

namespace engine {

class Component;
class RoutineScheduler;

/// Names one started routine or delayed call; 0 is "none".
using RoutineId = std::uint64_t;

/// The return type of a routine coroutine. Created suspended; Component::StartRoutine runs it.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    // The scheduler's state of this routine (running, waiting, stop requested, kept): kept in the
    // frame, which every wake touches anyway, rather than in a table beside it.
    std::uint8_t flags = 0;
    std::uint32_t listPos = 0;  // its place in the next frame's list while it waits there
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
    // Frames come from a pool: no heap allocation per started routine once play is under way.
    static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { routine_frames::Free(p, size); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// `co_await Wait(seconds)`: resumes at the first frame (after the one it was issued in) whose game time
/// has reached now + seconds, in step "routines" of the frame, in the order the waits were issued.
struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  inline void await_suspend(Routine::Handle h) const;  // defined with the scheduler
  void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) {
  return WaitAwaiter{seconds < 0 ? 0.0 : static_cast<double>(seconds)};
}
/// `co_await NextFrame()`: resumes in the next frame's routine step.
inline WaitAwaiter NextFrame() { return WaitAwaiter{0.0}; }

}  // namespace engine

// WaitAwaiter::await_suspend is inline there: every wait goes through it.
#include "engine/core/routine_scheduler.h"
