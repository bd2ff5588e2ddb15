#pragma once
// Keeps suspended routines and wakes them in game time, in the order their waits were issued.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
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
    EnterFrame(frame);
  }
  /// Wakes every routine whose wait has expired by `now` and that was suspended before `frame`, in
  /// the order the waits were issued. Runs once in every frame (the next-frame lists rely on it).
  void WakeDue(double now, long long frame);
  /// The earliest game time a waiting routine may be due: the clock's now while one waits for the
  /// next frame, infinity while none waits. Never after the real wake; at times a little before it
  /// (by up to the wheel's 1/64 s, or for a stopped routine's wait not yet cleared away).
  double NextWakeAt() const;

  // Called by the awaiters. Touches only the routine's own frame and the list it joins.
  void Suspend(Routine::Handle h, double seconds) {
    Routine::promise_type& p = h.promise();
    if (p.flags & kStopRequested) return;  // freed as soon as its resume returns
    if (seconds <= 0) {
      // The list holds the bare handle; a routine stopped while in it clears its entry (listPos).
      NextFrameList& list = *issuing_;
      if (list.count == list.slots.size()) [[unlikely]] {
        SuspendGrowing(h);
        return;
      }
      p.flags |= issuingFlags_;
      p.listPos = list.count;
      list.slots[list.count++] = h;
    } else {
      p.flags |= kWaiting;
      SuspendTimed(p.id, seconds);
    }
  }

 private:
  // Per routine, split by use: State is read on every wake, Slot only on start and end. The flags
  // (the enum below) live in the routine's promise.
  struct State {
    Routine::Handle handle;  // null while the slot is free
    RoutineId id;            // of its routine; once freed, of the slot's next one (a new generation)
  };
  // A live routine not waiting is running (or about to be freed): a running frame is not destroyed
  // under it but marked, and freed when its resume returns.
  enum : std::uint8_t {
    kStopRequested = 1,
    kWaiting = 2,
    kKept = 4,
    kInList0 = 8,  // waiting in next_[0] or next_[1]
    kInList1 = 16,
    kWaitingInList0 = kWaiting | kInList0,
    kWaitingInList1 = kWaiting | kInList1,
  };
  static bool IsExecuting(std::uint8_t flags) { return !(flags & kWaiting); }
  struct Slot {
    Component* owner = nullptr;
    int nextFree = -1;
    int ownerPrev = -1, ownerNext = -1;  // the owner's routines, for StopAll
  };
  // A timed wait. Its place in issue order: `seq` among timed waits; among the zero-second waits
  // issued in the same frame, before the one at `nextPos` of that frame's list. The frame it was
  // issued in follows from `seq` (see frameSeq_).
  struct Wake {
    double at;
    std::uint64_t seq;
    RoutineId id;  // the waiting routine; stale (skipped) once its slot's generation moved on
    std::uint32_t nextPos;
  };
  // The wheel's waits, a slot's in issue order, stored in blocks chained per slot: appending and
  // collecting walk memory in order, and freed blocks are reused while still warm. A block starts on
  // a cache line, so no wait straddles two; it never moves, so a slot points at where its next wait
  // goes.
  static constexpr int kBlockWakes = 32;
  struct alignas(64) WakeBlock {
    Wake wakes[kBlockWakes];
    WakeBlock* next = nullptr;
    int count = 0;  // while the block is a slot's tail, the slot's `end` tells instead
  };
  struct WheelSlot {
    Wake* end = nullptr;    // where its next wait goes: in the tail block, up to `limit`
    Wake* limit = nullptr;  // the tail block's end (equal to `end` when it is full or absent)
    WakeBlock* head = nullptr;
    WakeBlock* tail = nullptr;
    double latest = 0;          // the latest `at` in it
    std::uint64_t lastSeq = 0;  // of the last one appended
  };
  static constexpr RoutineId kGeneration = RoutineId{1} << 32;  // an id's generation counts in these
  static RoutineId MakeId(int slot, std::uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | static_cast<std::uint32_t>(slot + 1);
  }
  static int SlotOf(RoutineId id) { return static_cast<int>(id & 0xffffffffu) - 1; }
  static std::uint8_t& Flags(Routine::Handle h) { return h.promise().flags; }
  static int SlotOf(const Routine::promise_type& p) { return SlotOf(p.id); }
  /// The slot of a live routine, or -1.
  int Resolve(RoutineId id) const;
  // A freed slot's generation has moved on, so a matching one means the same live routine, and a
  // live routine with a wake listed is suspended in that wait (it runs only when woken from it).
  bool Pending(RoutineId id) const { return states_[static_cast<size_t>(SlotOf(id))].id == id; }
  void WakeOne(RoutineId id) {
    const State& st = states_[static_cast<size_t>(SlotOf(id))];
    if (st.id == id) Resume(st.handle);  // an earlier one may have stopped it
  }
  void WakeOne(Routine::Handle h) {
    if (h) Resume(h);  // null: stopped while it waited
  }
  void EnterFrame(long long frame) {
    if (frame == frame_) return;
    previousFrameSeq_ = frame == frame_ + 1 ? frameSeq_ : seq_;
    frameSeq_ = seq_;
    frame_ = frame;
    issuing_ = &next_[(frame + 1) & 1];
    issuingFlags_ = (frame + 1) & 1 ? kWaitingInList1 : kWaitingInList0;
  }
  void SuspendTimed(RoutineId id, double seconds);
  [[gnu::noinline]] void SuspendGrowing(Routine::Handle h);  // a zero-second wait on a full list
  void Resume(Routine::Handle h);
  void Free(int slot);
  void CollectTimed(double now);
  void CollectSlot(long long slot, long long last, double limit);
  // Leaves a listed wait behind as stale: its generation can never come back.
  void Stale(Wake& w) { w.id -= kGeneration; }
  void TakeOut(Wake& w, std::vector<Wake>& to);
  void FreeChain(WakeBlock* block);
  struct DueList;
  struct DueChain;
  template <class Due>
  void WakeInOrder(Due due);
  Wake& Append(WheelSlot& slot) {  // room for one more at the slot's end
    if (slot.end == slot.limit) AddBlock(slot);
    return *slot.end++;
  }
  void AddBlock(WheelSlot& slot);
  // A timed wait that needs a new block or lies beyond the wheel: out of the way of the common case.
  [[gnu::noinline]] void SuspendTimedAside(RoutineId id, double at, std::uint64_t seq, std::uint32_t nextPos,
                                           long long slot);
  WakeBlock* TakeBlock();
  void MakeBlocks(std::size_t count);  // a chunk of `count` more onto the free list
  // Detaches a slot's chain (the slot is left empty), each block's count written in it.
  WakeBlock* Detach(WheelSlot& slot);
  void BeginRun() { runStarts_.push_back(due_.size()); }
  void MergeRuns();

  std::vector<State> states_;
  std::vector<Slot> slots_;
  int freeHead_ = -1;
  int live_ = 0;
  double now_ = 0;
  long long frame_ = 0;
  std::uint64_t seq_ = 0;
  // seq_ when frame_ began and when the frame before it began: a timed wait was issued before
  // frame_ when its seq is below frameSeq_, before the previous frame when below previousFrameSeq_.
  std::uint64_t frameSeq_ = 0, previousFrameSeq_ = 0;

  // Zero-second waits: one flat list for the frame after the one they were issued in, in issue
  // order (frame parity picks the list; each is emptied in its frame's routine step). The vector
  // is kept at its full size, the first `count` in use, so joining is a store.
  struct NextFrameList {
    std::vector<Routine::Handle> slots;
    std::uint32_t count = 0;
  };
  NextFrameList next_[2];
  NextFrameList* issuing_ = &next_[1];  // the one zero-second waits issued now join
  std::uint8_t issuingFlags_ = kWaitingInList1;
  // Timed waits within the wheel's span, by the 1/64 s slot of game time they expire in. Waits
  // further off wait in a min-heap by (at, seq) until they are due.
  static constexpr int kWheelSlots = 256;  // 4 s of game time; a power of two
  static constexpr double kSlotsPerSecond = 64;
  WheelSlot wheel_[kWheelSlots];
  // Blocks are made in chunks, each as large as all made before: a few allocations while a match
  // first reaches its most waits, none after.
  std::vector<std::unique_ptr<WakeBlock[]>> blockChunks_;
  std::size_t blocksMade_ = 0;
  WakeBlock* freeBlock_ = nullptr;
  long long cursor_ = 0;  // first slot not yet passed
  std::vector<Wake> heap_;
  std::vector<Wake> heapDeferred_;
  std::vector<Wake> late_;  // expired in a passed slot but issued in that frame: due next frame
  // Due timed waits of one frame as sorted runs, merged into one list in issue order.
  std::vector<Wake> due_;
  std::vector<Wake> mergeScratch_;
  std::vector<size_t> runStarts_;
  std::vector<WakeBlock*> chains_;  // wheel slots' chains of due waits, detached this frame
};

inline void WaitAwaiter::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->Suspend(h, seconds);
}

}  // namespace engine
