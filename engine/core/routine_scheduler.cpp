#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Min-heap order: earliest wake first, ties by issue order.
bool Later(const auto& a, const auto& b) { return a.at > b.at || (a.at == b.at && a.wake.seq > b.wake.seq); }
constexpr double kTimeTolerance = 1e-6;  // summed frame times drift; a wait due within 1 µs is due
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_)
    if (s.handle) s.handle.destroy();
}

int RoutineScheduler::Resolve(RoutineId id) const {
  const auto index = static_cast<int>(id & 0xffffffffu) - 1;
  const auto generation = static_cast<std::uint32_t>(id >> 32);
  if (index < 0 || index >= static_cast<int>(states_.size())) return -1;
  const State& s = states_[static_cast<size_t>(index)];
  return s.handle && s.generation == generation ? index : -1;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  int index;
  if (freeHead_ >= 0) {
    index = freeHead_;
    freeHead_ = slots_[static_cast<size_t>(index)].nextFree;
  } else {
    index = static_cast<int>(slots_.size());
    slots_.push_back({});
    states_.push_back({});
  }
  State& st = states_[static_cast<size_t>(index)];
  st.handle = h;
  st.flags = 0;
  Slot& s = slots_[static_cast<size_t>(index)];
  s.owner = &owner;
  s.nextFree = -1;
  s.ownerPrev = -1;
  s.ownerNext = owner.routineHead_;
  if (owner.routineHead_ >= 0) slots_[static_cast<size_t>(owner.routineHead_)].ownerPrev = index;
  owner.routineHead_ = index;
  const RoutineId id = MakeId(index, st.generation);
  h.promise().scheduler = this;
  h.promise().id = id;
  ++owner.routineCount_;
  ++live_;
  Resume(index);
  return id;
}

void RoutineScheduler::Resume(int index) {
  State& s = states_[static_cast<size_t>(index)];
  Routine::Handle h = s.handle;  // not const: resume() is not const everywhere (engine/core/coroutine.h)
  s.flags = static_cast<std::uint8_t>((s.flags | kRunning) & ~kWaiting);
  h.resume();
  // The vectors may have grown while the routine ran (nested starts): index again.
  State& after = states_[static_cast<size_t>(index)];
  after.flags &= static_cast<std::uint8_t>(~kRunning);
  if (h.done() || (after.flags & (kStopRequested | kWaiting)) != kWaiting) Free(index);
}

void RoutineScheduler::SuspendTimed(Ref r, double seconds) {
  const double at = now_ + seconds;
  const Wake w{seq_++, frame_, static_cast<std::uint32_t>(next_[(frame_ + 1) & 1].size()), r};
  // Multiplying by a power of two is exact, so the slot order is the time order (game time is
  // never negative, so truncation is the floor).
  const auto slot = std::max(cursor_, static_cast<long long>(at * kSlotsPerSecond));
  if (slot < cursor_ + kWheelSlots) {
    int node = freeNode_;
    if (node >= 0) {
      freeNode_ = nodes_[static_cast<size_t>(node)].next;
    } else {
      node = static_cast<int>(nodes_.size());
      nodes_.emplace_back();
    }
    nodes_[static_cast<size_t>(node)].timed = {at, w};
    Append(wheel_[slot % kWheelSlots], node);
    return;
  }
  heap_.push_back({at, w});
  std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void RoutineScheduler::Free(int index) {
  State& st = states_[static_cast<size_t>(index)];
  Routine::Handle h = st.handle;  // not const: destroy() is not const everywhere
  st.handle = {};
  st.flags = 0;
  ++st.generation;
  Slot& s = slots_[static_cast<size_t>(index)];
  Component* owner = s.owner;
  if (s.ownerPrev >= 0)
    slots_[static_cast<size_t>(s.ownerPrev)].ownerNext = s.ownerNext;
  else if (owner)
    owner->routineHead_ = s.ownerNext;
  if (s.ownerNext >= 0) slots_[static_cast<size_t>(s.ownerNext)].ownerPrev = s.ownerPrev;
  s.owner = nullptr;
  s.ownerPrev = s.ownerNext = -1;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (owner) --owner->routineCount_;
  if (h) h.destroy();  // may run destructors of the routine's locals
}

void RoutineScheduler::Stop(RoutineId id) {
  const int index = Resolve(id);
  if (index < 0) return;
  State& s = states_[static_cast<size_t>(index)];
  if (s.flags & kRunning) {
    s.flags |= kStopRequested;  // cannot destroy a frame that is executing; freed when it suspends
  } else {
    Free(index);
  }
}

void RoutineScheduler::StopAll(Component& owner, bool spareKept) {
  int i = owner.routineHead_;
  while (i >= 0) {
    State& s = states_[static_cast<size_t>(i)];
    if (spareKept && (s.flags & kKept)) {
      i = slots_[static_cast<size_t>(i)].ownerNext;
      continue;
    }
    if (s.flags & kRunning) {
      s.flags |= kStopRequested;
      i = slots_[static_cast<size_t>(i)].ownerNext;
      continue;
    }
    Free(i);                 // a destructor of the routine's locals may change this owner's list:
    i = owner.routineHead_;  // start again (only running ones, a few, are passed twice)
  }
}

void RoutineScheduler::SetKept(RoutineId id, bool kept) {
  const int index = Resolve(id);
  if (index < 0) return;
  State& s = states_[static_cast<size_t>(index)];
  if (kept)
    s.flags |= kKept;
  else
    s.flags &= static_cast<std::uint8_t>(~kKept);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const int index = Resolve(id);
  return index >= 0 && !(states_[static_cast<size_t>(index)].flags & kStopRequested);
}

void RoutineScheduler::Append(WheelSlot& slot, int node) {
  nodes_[static_cast<size_t>(node)].next = -1;
  if (slot.tail >= 0)
    nodes_[static_cast<size_t>(slot.tail)].next = node;
  else
    slot.head = node;
  slot.tail = node;
}

void RoutineScheduler::CollectTimed(double now, long long frame) {
  const double limit = now + kTimeTolerance;
  if (!late_.empty()) {  // already expired; issued before this frame
    BeginRun();
    std::sort(late_.begin(), late_.end(), [](const Wake& a, const Wake& b) { return a.seq < b.seq; });
    due_.insert(due_.end(), late_.begin(), late_.end());
    late_.clear();
  }
  // Every slot up to the one `now` lies in: each gives one run in issue order. Waits not yet due
  // stay in their slot (only the last one visited can still have some, or one issued this frame).
  const auto last = static_cast<long long>(limit * kSlotsPerSecond);
  // Every wait in the wheel lies within one turn of the cursor: a longer frame needs no more.
  const long long stop = std::min(last, cursor_ + kWheelSlots - 1);
  for (long long slot = cursor_; slot <= stop; ++slot) {
    WheelSlot& list = wheel_[slot % kWheelSlots];
    if (list.head < 0) continue;
    int node = list.head;
    list = {};
    BeginRun();
    while (node >= 0) {
      TimedNode& n = nodes_[static_cast<size_t>(node)];
      const int next = n.next;
      const TimedWake& t = n.timed;
      const bool due = t.at <= limit;
      if (Pending(t.wake.ref) && !(due && t.wake.frame < frame) && !(due && slot < last)) {
        Append(list, node);  // not yet: stays, in order
      } else {
        if (Pending(t.wake.ref)) (t.wake.frame < frame ? due_ : late_).push_back(t.wake);
        n.next = freeNode_;
        freeNode_ = node;
      }
      node = next;
    }
  }
  if (last > cursor_) cursor_ = last;

  auto cmp = [](auto& a, auto& b) { return Later(a, b); };
  const size_t fromHeap = due_.size();
  while (!heap_.empty() && heap_.front().at <= limit) {
    std::pop_heap(heap_.begin(), heap_.end(), cmp);
    const TimedWake t = heap_.back();
    heap_.pop_back();
    if (!Pending(t.wake.ref)) continue;
    if (t.wake.frame >= frame)
      heapDeferred_.push_back(t);
    else
      due_.push_back(t.wake);
  }
  if (due_.size() > fromHeap) {
    runStarts_.push_back(fromHeap);
    std::sort(due_.begin() + static_cast<std::ptrdiff_t>(fromHeap), due_.end(),
              [](const Wake& a, const Wake& b) { return a.seq < b.seq; });
  }
  for (const TimedWake& t : heapDeferred_) {
    heap_.push_back(t);
    std::push_heap(heap_.begin(), heap_.end(), cmp);
  }
  heapDeferred_.clear();
}

void RoutineScheduler::MergeRuns() {
  // Neighbouring runs merged pairwise until one is left; std::merge needs no buffer of its own.
  runStarts_.push_back(due_.size());
  while (runStarts_.size() > 2) {
    mergeScratch_.clear();
    size_t out = 0;
    for (size_t r = 0; r + 1 < runStarts_.size(); r += 2) {
      const auto a = due_.begin() + static_cast<std::ptrdiff_t>(runStarts_[r]);
      const auto b = due_.begin() + static_cast<std::ptrdiff_t>(runStarts_[r + 1]);
      const auto c = r + 2 < runStarts_.size() ? due_.begin() + static_cast<std::ptrdiff_t>(runStarts_[r + 2])
                                               : due_.end();
      runStarts_[out++] = mergeScratch_.size();
      std::merge(a, b, b, c, std::back_inserter(mergeScratch_),
                 [](const Wake& x, const Wake& y) { return x.seq < y.seq; });
    }
    runStarts_[out++] = mergeScratch_.size();
    runStarts_.resize(out);
    due_.swap(mergeScratch_);
  }
}

void RoutineScheduler::WakeDue(double now, long long frame) {
  now_ = now;
  frame_ = frame;
  // Zero-second waits issued in the frame before this one, in issue order.
  nextScratch_.swap(next_[frame & 1]);
  due_.clear();
  runStarts_.clear();
  CollectTimed(now, frame);
  MergeRuns();
  // Both lists in issue order, merged as they are woken. A timed wait comes before the zero-second
  // waits of its own frame from its recorded place on, and before all of a later frame's.
  const long long previous = frame - 1;
  size_t j = 0;
  for (size_t i = 0; i < nextScratch_.size(); ++i) {
    while (j < due_.size() && (due_[j].frame < previous || due_[j].nextPos <= i)) WakeOne(due_[j++].ref);
    WakeOne(nextScratch_[i]);
  }
  while (j < due_.size()) WakeOne(due_[j++].ref);
  nextScratch_.clear();
}

}  // namespace engine
