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

  /// The game clock that waits issued from now on count from (the engine sets it at each frame's
  /// start, before anything can wait).
  void SetClock(double now, long long frame) {
    now_ = now;
    frame_ = frame;
  }
  /// Wakes every routine whose wait has expired by `now` and that was suspended before `frame`, in
  /// the order the waits were issued. Runs once in every frame (the next-frame lists rely on it).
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
  struct Wake {  // one issued wait; stale (skipped) once its slot's generation moved on
    std::uint64_t seq;
    int slot;
    std::uint32_t generation;
  };
  struct TimedWake {
    double at;
    long long frame;  // issued in
    Wake wake;
  };
  static RoutineId MakeId(int slot, std::uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | static_cast<std::uint32_t>(slot + 1);
  }
  Slot* Resolve(RoutineId id);
  const Slot* Resolve(RoutineId id) const;
  bool Pending(const Wake& w) const {
    const Slot& s = slots_[static_cast<size_t>(w.slot)];
    return s.handle && s.generation == w.generation && s.waiting;
  }
  void Resume(int slot);
  void Free(int slot);
  void CollectTimed(double now, long long frame);
  void BeginRun() { runStarts_.push_back(due_.size()); }
  void MergeRuns();

  std::vector<Slot> slots_;
  int freeHead_ = -1;
  int live_ = 0;
  double now_ = 0;
  long long frame_ = 0;
  std::uint64_t seq_ = 0;

  // Zero-second waits: one flat list for the frame after the one they were issued in, in issue
  // order (frame parity picks the list; each is emptied in its frame's routine step).
  std::vector<Wake> next_[2];
  std::vector<Wake> nextScratch_;
  // Timed waits within the wheel's span, by the 1/64 s slot of game time they expire in; a slot's
  // list is in issue order. Waits further off wait in a min-heap by (at, seq) until they are due.
  static constexpr int kWheelSlots = 256;  // 4 s of game time
  static constexpr double kSlotsPerSecond = 64;
  std::vector<TimedWake> wheel_[kWheelSlots];
  long long cursor_ = 0;  // first slot not yet passed
  std::vector<TimedWake> slotScratch_;
  std::vector<TimedWake> heap_;
  std::vector<TimedWake> heapDeferred_;
  std::vector<Wake> late_;  // expired in a passed slot but issued in that frame: due next frame
  // Due waits of one frame as sorted runs, merged into one list in issue order.
  std::vector<Wake> due_;
  std::vector<Wake> mergeScratch_;
  std::vector<size_t> runStarts_;
};

}  // namespace engine
