#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Min-heap order: earliest wake first, ties by issue order.
bool Later(const auto& a, const auto& b) { return a.at > b.at || (a.at == b.at && a.seq > b.seq); }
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
  const Engine* engine = Engine::CurrentOrNull();
  const double now = engine ? engine->TimeSinceStart() : 0.0;
  const long long frame = engine ? engine->FrameCount() : 0;
  const int index = static_cast<int>(s - slots_.data());
  const Wake w{now + seconds, seq_++, frame, index, s->generation};
  if (seconds <= 0) {
    nextFrame_.push_back(w);
    return;
  }
  heap_.push_back(w);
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

void RoutineScheduler::WakeDue(double now, long long frame) {
  due_.clear();
  deferred_.clear();
  // Zero-second waits issued before this frame, already in issue order.
  nextScratch_.swap(nextFrame_);
  nextFrame_.clear();
  for (const Wake& w : nextScratch_) {
    const Slot& s = slots_[static_cast<size_t>(w.slot)];
    if (!s.handle || s.generation != w.generation || !s.waiting) continue;
    (w.frame >= frame ? nextFrame_ : due_).push_back(w);
  }
  nextScratch_.clear();
  const auto fromQueue = static_cast<std::ptrdiff_t>(due_.size());
  auto cmp = [](auto& a, auto& b) { return Later(a, b); };
  while (!heap_.empty() && heap_.front().at <= now + kTimeTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), cmp);
    const Wake w = heap_.back();
    heap_.pop_back();
    const Slot& s = slots_[static_cast<size_t>(w.slot)];
    if (!s.handle || s.generation != w.generation || !s.waiting) continue;  // stopped meanwhile
    (w.frame >= frame ? deferred_ : due_).push_back(w);
  }
  for (const Wake& w : deferred_) {
    heap_.push_back(w);
    std::push_heap(heap_.begin(), heap_.end(), cmp);
  }
  auto bySeq = [](const Wake& a, const Wake& b) { return a.seq < b.seq; };
  std::sort(due_.begin() + fromQueue, due_.end(), bySeq);
  std::inplace_merge(due_.begin(), due_.begin() + fromQueue, due_.end(), bySeq);
  for (const Wake& w : due_) {
    const Slot& s = slots_[static_cast<size_t>(w.slot)];
    if (!s.handle || s.generation != w.generation || !s.waiting) continue;  // stopped by an earlier one
    Resume(w.slot);
  }
}

}  // namespace engine
