#pragma once
// Keeps suspended routines and wakes them in game time, in the order their waits were issued.
#include <cstdint>
#include <vector>

#include "engine/core/coroutine.h"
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
  /// Ends every routine owned by `owner`; with `spareKept`, those marked kept live on.
  void StopAll(Component& owner, bool spareKept = false);
  /// Marks one live routine as kept (or no longer kept): a kept one survives StopAll with `spareKept`
  /// (its owner's StopAllRoutines) but still ends by Stop, deactivation and destruction.
  void SetKept(RoutineId id, bool kept);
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
  void Suspend(Routine::Handle h, double seconds) {
    const RoutineId id = h.promise().id;
    const auto index = static_cast<int>(id & 0xffffffffu) - 1;
    State& s = states_[static_cast<size_t>(index)];  // the routine is running: its slot is live
    if (s.flags & kStopRequested) return;            // freed as soon as its resume returns
    s.flags |= kWaiting;
    const Ref r{index, s.generation};
    if (seconds <= 0)
      next_[(frame_ + 1) & 1].push_back(r);
    else
      SuspendTimed(r, seconds);
  }

 private:
  // Per routine, split by use: State is read on every wait and wake, Slot only on start and end.
  struct State {
    Routine::Handle handle;  // null while the slot is free
    std::uint32_t generation = 1;
    std::uint8_t flags = 0;
  };
  enum : std::uint8_t { kRunning = 1, kStopRequested = 2, kWaiting = 4, kKept = 8 };
  struct Slot {
    Component* owner = nullptr;
    int nextFree = -1;
    int ownerPrev = -1, ownerNext = -1;  // the owner's routines, for StopAll
  };
  struct Ref {  // one suspended routine; stale (skipped) once its slot's generation moved on
    int slot;
    std::uint32_t generation;
  };
  // A timed wait. Its place in issue order: `seq` among timed waits; among the zero-second waits
  // issued in the same frame, before the one at `nextPos` of that frame's list.
  struct Wake {
    std::uint64_t seq;
    long long frame;  // issued in
    std::uint32_t nextPos;
    Ref ref;
  };
  struct TimedWake {
    double at;
    Wake wake;
  };
  struct TimedNode {  // a timed wait in the wheel: one slot's waits are a list through the pool
    TimedWake timed;
    int next;
  };
  struct WheelSlot {
    int head = -1, tail = -1;
  };
  static RoutineId MakeId(int slot, std::uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | static_cast<std::uint32_t>(slot + 1);
  }
  /// The slot of a live routine, or -1.
  int Resolve(RoutineId id) const;
  // A freed slot's generation has moved on, so a matching one means the same live routine.
  bool Pending(Ref r) const {
    const State& s = states_[static_cast<size_t>(r.slot)];
    return s.generation == r.generation && (s.flags & kWaiting);
  }
  void WakeOne(Ref r) {
    if (Pending(r)) Resume(r.slot);  // an earlier one may have stopped it
  }
  void SuspendTimed(Ref r, double seconds);
  void Resume(int slot);
  void Free(int slot);
  void CollectTimed(double now, long long frame);
  void Append(WheelSlot& slot, int node);
  void BeginRun() { runStarts_.push_back(due_.size()); }
  void MergeRuns();

  std::vector<State> states_;
  std::vector<Slot> slots_;
  int freeHead_ = -1;
  int live_ = 0;
  double now_ = 0;
  long long frame_ = 0;
  std::uint64_t seq_ = 0;

  // Zero-second waits: one flat list for the frame after the one they were issued in, in issue
  // order (frame parity picks the list; each is emptied in its frame's routine step).
  std::vector<Ref> next_[2];
  std::vector<Ref> nextScratch_;
  // Timed waits within the wheel's span, by the 1/64 s slot of game time they expire in; a slot's
  // list is in issue order. Waits further off wait in a min-heap by (at, seq) until they are due.
  static constexpr int kWheelSlots = 256;  // 4 s of game time
  static constexpr double kSlotsPerSecond = 64;
  WheelSlot wheel_[kWheelSlots];
  std::vector<TimedNode> nodes_;  // pool of the wheel's waits (grows to the most ever waiting)
  int freeNode_ = -1;
  long long cursor_ = 0;  // first slot not yet passed
  std::vector<TimedWake> heap_;
  std::vector<TimedWake> heapDeferred_;
  std::vector<Wake> late_;  // expired in a passed slot but issued in that frame: due next frame
  // Due timed waits of one frame as sorted runs, merged into one list in issue order.
  std::vector<Wake> due_;
  std::vector<Wake> mergeScratch_;
  std::vector<size_t> runStarts_;
};

inline void WaitAwaiter::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->Suspend(h, seconds);
}

}  // namespace engine
