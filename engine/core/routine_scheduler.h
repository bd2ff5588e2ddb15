#pragma once
// Keeps suspended routines and wakes them in game time, in the order their waits were issued.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes ownership of a routine for `owner` and runs it up to its first wait. Returns its id.
  RoutineId Start(Component& owner, Routine routine);
  /// Ends one routine (destroys its frame; if it is running, as soon as it suspends).
  void Stop(RoutineId id);
  /// Ends every routine owned by `owner`.
  void StopAll(Component& owner);
  bool IsRunning(RoutineId id) const;
  /// Number of live routines (for tests and benchmarks).
  int LiveCount() const { return live_; }

  /// Wakes every routine whose wait has expired by `now` and that was suspended before `frame`.
  void WakeDue(double now, long long frame);

  // Called by the awaiters.
  void Suspend(Routine::Handle h, double seconds);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
    bool waiting = false;
    int nextFree = -1;
  };
  struct Wake {
    double at;
    std::uint64_t seq;
    long long frame;
    int slot;
    std::uint32_t generation;
  };
  static RoutineId MakeId(int slot, std::uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | static_cast<std::uint32_t>(slot + 1);
  }
  Slot* Resolve(RoutineId id);
  const Slot* Resolve(RoutineId id) const;
  void Resume(int slot);
  void Free(int slot);

  std::vector<Slot> slots_;
  int freeHead_ = -1;
  int live_ = 0;
  std::vector<Wake> heap_;       // timed waits: min-heap by (at, seq)
  std::vector<Wake> nextFrame_;  // zero-second waits, in issue order (no heap needed)
  std::vector<Wake> nextScratch_;
  std::vector<Wake> due_;       // scratch, reused every frame
  std::vector<Wake> deferred_;  // scratch: expired but issued this frame
  std::uint64_t seq_ = 0;
};

}  // namespace engine
