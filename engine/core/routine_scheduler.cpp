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

void WaitAwaiter::await_suspend(Routine::Handle h) const { h.promise().scheduler->Suspend(h, seconds); }

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_)
    if (s.handle) s.handle.destroy();
}

RoutineScheduler::Slot* RoutineScheduler::Resolve(RoutineId id) {
  const auto index = static_cast<int>(id & 0xffffffffu) - 1;
  const auto generation = static_cast<std::uint32_t>(id >> 32);
  if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
  Slot& s = slots_[static_cast<size_t>(index)];
  return s.handle && s.generation == generation ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Resolve(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->Resolve(id);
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
  }
  Slot& s = slots_[static_cast<size_t>(index)];
  s.handle = h;
  s.owner = &owner;
  s.running = s.stopRequested = s.waiting = false;
  s.nextFree = -1;
  const RoutineId id = MakeId(index, s.generation);
  h.promise().scheduler = this;
  h.promise().id = id;
  ++owner.routineCount_;
  ++live_;
  Resume(index);
  return id;
}

void RoutineScheduler::Resume(int index) {
  Routine::Handle h = slots_[static_cast<size_t>(index)].handle;
  slots_[static_cast<size_t>(index)].running = true;
  slots_[static_cast<size_t>(index)].waiting = false;
  h.resume();
  // The slot vector may have grown while the routine ran (nested starts): index again.
  Slot& s = slots_[static_cast<size_t>(index)];
  s.running = false;
  if (h.done() || s.stopRequested || !s.waiting) Free(index);
}

void RoutineScheduler::Suspend(Routine::Handle h, double seconds) {
  Slot* s = Resolve(h.promise().id);
  if (!s || s->stopRequested) return;  // freed as soon as its resume returns
  s->waiting = true;
  const Wake w{seq_++, static_cast<int>(s - slots_.data()), s->generation};
  if (seconds <= 0) {
    next_[(frame_ + 1) & 1].push_back(w);
    return;
  }
  const double at = now_ + seconds;
  // Multiplying by a power of two is exact, so the slot order is the time order.
  const auto slot = std::max(cursor_, static_cast<long long>(std::floor(at * kSlotsPerSecond)));
  if (slot < cursor_ + kWheelSlots) {
    wheel_[slot % kWheelSlots].push_back({at, frame_, w});
    return;
  }
  heap_.push_back({at, frame_, w});
  std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void RoutineScheduler::Free(int index) {
  Slot& s = slots_[static_cast<size_t>(index)];
  Routine::Handle h = s.handle;
  Component* owner = s.owner;
  s.handle = {};
  s.owner = nullptr;
  s.waiting = s.running = s.stopRequested = false;
  ++s.generation;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  if (owner) --owner->routineCount_;
  if (h) h.destroy();  // may run destructors of the routine's locals
}

void RoutineScheduler::Stop(RoutineId id) {
  Slot* s = Resolve(id);
  if (!s) return;
  if (s->running) {
    s->stopRequested = true;  // cannot destroy a frame that is executing; freed when it suspends
  } else {
    Free(static_cast<int>(s - slots_.data()));
  }
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (size_t i = 0; i < slots_.size() && owner.routineCount_ > 0; ++i) {
    Slot& s = slots_[i];
    if (s.handle && s.owner == &owner) {
      if (s.running) {
        s.stopRequested = true;
      } else {
        Free(static_cast<int>(i));
      }
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Slot* s = Resolve(id);
  return s && !s->stopRequested;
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
  const long long last = static_cast<long long>(std::floor(limit * kSlotsPerSecond));
  // Every wait in the wheel lies within one turn of the cursor: a longer frame needs no more.
  const long long stop = std::min(last, cursor_ + kWheelSlots - 1);
  for (long long slot = cursor_; slot <= stop; ++slot) {
    std::vector<TimedWake>& list = wheel_[slot % kWheelSlots];
    if (list.empty()) continue;
    slotScratch_.swap(list);
    BeginRun();
    for (const TimedWake& t : slotScratch_) {
      if (!Pending(t.wake)) continue;  // stopped meanwhile
      if (t.at <= limit && t.frame < frame)
        due_.push_back(t.wake);
      else if (slot < last && t.at <= limit)
        late_.push_back(t.wake);  // this slot is passed for good
      else
        list.push_back(t);
    }
    slotScratch_.clear();
  }
  if (last > cursor_) cursor_ = last;

  auto cmp = [](auto& a, auto& b) { return Later(a, b); };
  const size_t fromHeap = due_.size();
  while (!heap_.empty() && heap_.front().at <= limit) {
    std::pop_heap(heap_.begin(), heap_.end(), cmp);
    const TimedWake t = heap_.back();
    heap_.pop_back();
    if (!Pending(t.wake)) continue;
    if (t.frame >= frame)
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
  // Zero-second waits issued before this frame, already in issue order.
  nextScratch_.swap(next_[frame & 1]);
  due_.clear();
  runStarts_.clear();
  CollectTimed(now, frame);
  const std::vector<Wake>* order = &nextScratch_;
  if (!due_.empty()) {
    if (!nextScratch_.empty()) {
      runStarts_.insert(runStarts_.begin(), 0);
      for (size_t& start : runStarts_) start += nextScratch_.size();
      runStarts_[0] = 0;
      due_.insert(due_.begin(), nextScratch_.begin(), nextScratch_.end());
    }
    MergeRuns();
    order = &due_;
  }
  for (const Wake& w : *order)
    if (Pending(w)) Resume(w.slot);  // an earlier one may have stopped it
  nextScratch_.clear();
}

}  // namespace engine
