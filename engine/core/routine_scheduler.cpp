#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Min-heap order: earliest wake first, ties by issue order.
bool Later(const auto& a, const auto& b) { return a.at > b.at || (a.at == b.at && a.seq > b.seq); }
constexpr double kTimeTolerance = 1e-6;  // summed frame times drift; a wait due within 1 µs is due
}  // namespace

RoutineScheduler::RoutineScheduler() {
  // Room for a busy match's waits from the start: the lists then grow only past that, not in the
  // first frames of every match (each growth is an allocation in a frame).
  constexpr std::size_t kWaits = 512;
  for (auto& list : next_) list.slots.resize(kWaits);
  for (auto* list : {&heap_, &heapDeferred_, &late_, &due_, &mergeScratch_}) list->reserve(kWaits);
  runStarts_.reserve(64);
  chains_.reserve(64);
  states_.reserve(1024);  // routines alive at once: a busy match runs a few hundred
  slots_.reserve(1024);
  // Blocks for the wheel slots in use at once (a busy match holds 30-60), made now and kept free.
  blockChunks_.reserve(16);
  MakeBlocks(64);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_)
    if (s.handle) s.handle.destroy();
}

int RoutineScheduler::Resolve(RoutineId id) const {
  const int index = SlotOf(id);
  if (index < 0 || index >= static_cast<int>(states_.size())) return -1;
  const State& s = states_[static_cast<size_t>(index)];
  return s.handle && s.id == id ? index : -1;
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
    states_.push_back({{}, MakeId(index, 1)});
  }
  State& st = states_[static_cast<size_t>(index)];
  st.handle = h;
  Slot& s = slots_[static_cast<size_t>(index)];
  s.owner = &owner;
  s.nextFree = -1;
  s.ownerPrev = -1;
  s.ownerNext = owner.routineHead_;
  if (owner.routineHead_ >= 0) slots_[static_cast<size_t>(owner.routineHead_)].ownerPrev = index;
  owner.routineHead_ = index;
  const RoutineId id = st.id;
  h.promise().scheduler = this;
  h.promise().id = id;
  h.promise().flags = 0;
  ++owner.routineCount_;
  ++live_;
  Resume(h);
  return id;
}

void RoutineScheduler::Resume(Routine::Handle h) {  // not const: see engine/core/coroutine.h
  std::uint8_t& flags = Flags(h);  // the frame outlives the resume: a stop while running waits for it
  flags &= static_cast<std::uint8_t>(~(kWaiting | kInList0 | kInList1));
  h.resume();
  if (h.done() || (flags & (kStopRequested | kWaiting)) != kWaiting) Free(SlotOf(h.promise()));
}

void RoutineScheduler::MakeBlocks(std::size_t count) {
  blockChunks_.push_back(std::make_unique<WakeBlock[]>(count));
  for (std::size_t i = count; i-- > 0;) {  // taken in memory order
    blockChunks_.back()[i].next = freeBlock_;
    freeBlock_ = &blockChunks_.back()[i];
  }
  blocksMade_ += count;
}

RoutineScheduler::WakeBlock* RoutineScheduler::TakeBlock() {
  if (!freeBlock_) MakeBlocks(std::max<std::size_t>(8, blocksMade_));
  WakeBlock* block = freeBlock_;
  freeBlock_ = block->next;
  block->next = nullptr;
  block->count = 0;
  return block;
}

void RoutineScheduler::AddBlock(WheelSlot& slot) {
  WakeBlock* block = TakeBlock();
  if (slot.tail) {
    slot.tail->count = kBlockWakes;  // full
    slot.tail->next = block;
  } else {
    slot.head = block;
  }
  slot.tail = block;
  slot.end = block->wakes;
  slot.limit = block->wakes + kBlockWakes;
}

RoutineScheduler::WakeBlock* RoutineScheduler::Detach(WheelSlot& slot) {
  WakeBlock* head = slot.head;
  if (slot.tail) slot.tail->count = static_cast<int>(slot.end - slot.tail->wakes);
  slot = {};
  return head;
}

void RoutineScheduler::SuspendTimed(RoutineId id, double seconds) {
  const double at = now_ + seconds;
  const std::uint64_t seq = seq_++;
  const std::uint32_t nextPos = issuing_->count;
  // Multiplying by a power of two is exact, so the slot order is the time order (game time is
  // never negative, so truncation is the floor).
  const auto slot = std::max(cursor_, static_cast<long long>(at * kSlotsPerSecond));
  WheelSlot& list = wheel_[static_cast<size_t>(slot) & (kWheelSlots - 1)];
  if (slot < cursor_ + kWheelSlots && list.end != list.limit) [[likely]] {
    // Written field by field in place: a whole Wake built aside and copied in would be read back
    // before its parts reach memory, which stalls. No call on this path, so nothing to save.
    list.latest = std::max(list.latest, at);
    list.lastSeq = seq;
    Wake& w = *list.end++;
    w.at = at;
    w.seq = seq;
    w.id = id;
    w.nextPos = nextPos;
    return;
  }
  SuspendTimedAside(id, at, seq, nextPos, slot);
}

void RoutineScheduler::SuspendTimedAside(RoutineId id, double at, std::uint64_t seq, std::uint32_t nextPos,
                                         long long slot) {
  if (slot >= cursor_ + kWheelSlots) {
    heap_.push_back({at, seq, id, nextPos});
    std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return Later(a, b); });
    return;
  }
  WheelSlot& list = wheel_[static_cast<size_t>(slot) & (kWheelSlots - 1)];
  list.latest = std::max(list.latest, at);
  list.lastSeq = seq;
  Append(list) = {at, seq, id, nextPos};
}

void RoutineScheduler::SuspendGrowing(Routine::Handle h) {
  NextFrameList& list = *issuing_;
  list.slots.resize(std::max<std::size_t>(64, list.slots.size() * 2));
  Suspend(h, 0);
}

void RoutineScheduler::Free(int index) {
  State& st = states_[static_cast<size_t>(index)];
  Routine::Handle h = st.handle;  // not const: destroy() is not const everywhere
  st.handle = {};
  st.id += kGeneration;
  if (h) {
    const Routine::promise_type& p = h.promise();
    if (p.flags & kInList0) next_[0].slots[p.listPos] = {};
    if (p.flags & kInList1) next_[1].slots[p.listPos] = {};
  }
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
  std::uint8_t& flags = Flags(states_[static_cast<size_t>(index)].handle);
  if (IsExecuting(flags)) {
    flags |= kStopRequested;  // cannot destroy a frame that is executing; freed when it suspends
  } else {
    Free(index);
  }
}

void RoutineScheduler::StopAll(Component& owner, bool spareKept) {
  int i = owner.routineHead_;
  while (i >= 0) {
    std::uint8_t& flags = Flags(states_[static_cast<size_t>(i)].handle);
    if (spareKept && (flags & kKept)) {
      i = slots_[static_cast<size_t>(i)].ownerNext;
      continue;
    }
    if (IsExecuting(flags)) {
      flags |= kStopRequested;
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
  std::uint8_t& flags = Flags(states_[static_cast<size_t>(index)].handle);
  if (kept)
    flags |= kKept;
  else
    flags &= static_cast<std::uint8_t>(~kKept);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const int index = Resolve(id);
  return index >= 0 && !(Flags(states_[static_cast<size_t>(index)].handle) & kStopRequested);
}

// One wheel slot's waits, in issue order. Those that expired but were issued in this frame go to
// late_ and those not yet due stay in the slot (only the last slot visited, `last`, can have
// either): both leave the chain as stale entries. The chain, now only due or stale waits, is
// detached and listed in chains_, to be woken from where it lies.
void RoutineScheduler::CollectSlot(long long slot, long long last, double limit) {
  WheelSlot& list = wheel_[static_cast<size_t>(slot) & (kWheelSlots - 1)];
  const WheelSlot taken = list;
  WakeBlock* const head = Detach(list);
  chains_.push_back(head);
  if (taken.lastSeq < frameSeq_ && taken.latest <= limit) return;  // all due: nothing to sort out
  if (slot < last) {  // wholly expired: only waits issued this frame can be in the way
    for (WakeBlock* b = head; b; b = b->next)
      for (int i = 0; i < b->count; ++i)
        if (b->wakes[i].seq >= frameSeq_ && Pending(b->wakes[i].id)) TakeOut(b->wakes[i], late_);
    return;
  }
  for (WakeBlock* b = head; b; b = b->next) {  // what stays goes to the slot's new chain
    for (int i = 0; i < b->count; ++i) {
      Wake& w = b->wakes[i];
      if (!Pending(w.id)) continue;
      if (w.at > limit || w.seq >= frameSeq_) {
        list.latest = std::max(list.latest, w.at);
        list.lastSeq = w.seq;
        Append(list) = w;
        Stale(w);
      }
    }
  }
}

void RoutineScheduler::TakeOut(Wake& w, std::vector<Wake>& to) {
  to.push_back(w);
  Stale(w);
}

void RoutineScheduler::FreeChain(WakeBlock* block) {
  while (block) {
    WakeBlock* next = block->next;
    block->next = freeBlock_;
    freeBlock_ = block;
    block = next;
  }
}

void RoutineScheduler::CollectTimed(double now) {
  const double limit = now + kTimeTolerance;
  if (!late_.empty()) {  // already expired; issued before this frame
    BeginRun();
    std::sort(late_.begin(), late_.end(), [](const Wake& a, const Wake& b) { return a.seq < b.seq; });
    due_.insert(due_.end(), late_.begin(), late_.end());
    late_.clear();
  }
  // Every slot up to the one `now` lies in: each gives one chain in issue order.
  const auto last = static_cast<long long>(limit * kSlotsPerSecond);
  // Every wait in the wheel lies within one turn of the cursor: a longer frame needs no more.
  const long long stop = std::min(last, cursor_ + kWheelSlots - 1);
  for (long long slot = cursor_; slot <= stop; ++slot)
    if (wheel_[static_cast<size_t>(slot) & (kWheelSlots - 1)].head) CollectSlot(slot, last, limit);
  if (last > cursor_) cursor_ = last;

  auto cmp = [](auto& a, auto& b) { return Later(a, b); };
  const size_t fromHeap = due_.size();
  while (!heap_.empty() && heap_.front().at <= limit) {
    std::pop_heap(heap_.begin(), heap_.end(), cmp);
    const Wake w = heap_.back();
    heap_.pop_back();
    if (!Pending(w.id)) continue;
    if (w.seq >= frameSeq_)
      heapDeferred_.push_back(w);
    else
      due_.push_back(w);
  }
  if (due_.size() > fromHeap) {
    runStarts_.push_back(fromHeap);
    std::sort(due_.begin() + static_cast<std::ptrdiff_t>(fromHeap), due_.end(),
              [](const Wake& a, const Wake& b) { return a.seq < b.seq; });
  }
  for (const Wake& w : heapDeferred_) {
    heap_.push_back(w);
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

// The due timed waits of a frame in issue order, read one by one: from due_, or from the one wheel
// chain that holds them all. Neither changes while the routines run (new waits go elsewhere). A
// chain's block is freed as soon as it is read, so the waits the woken routines issue next are
// written into memory still warm.
struct RoutineScheduler::DueList {
  const std::vector<Wake>& due;
  size_t next = 0;
  const Wake* Peek() const { return next < due.size() ? &due[next] : nullptr; }
  void Pop() { ++next; }
};

struct RoutineScheduler::DueChain {
  RoutineScheduler& s;
  WakeBlock* block;
  const Wake* pos = block->wakes;
  const Wake* end = pos + block->count;
  const Wake* Peek() { return pos != end ? pos : NextBlock(); }
  void Pop() { ++pos; }
  const Wake* NextBlock() {
    while (block && pos == end) {
      WakeBlock* done = block;
      block = done->next;
      done->next = s.freeBlock_;
      s.freeBlock_ = done;
      pos = block ? block->wakes : nullptr;
      end = block ? pos + block->count : nullptr;
    }
    return block ? pos : nullptr;
  }
};

// Both lists in issue order, merged as they are woken. A timed wait comes before the zero-second
// waits of its own frame from its recorded place on, and before all of a later frame's.
template <class Due>
void RoutineScheduler::WakeInOrder(Due due) {
  const auto wakeWhile = [&](auto before) {
    for (const Wake* w = due.Peek(); w && before(*w); w = due.Peek()) {
      const RoutineId id = w->id;
      due.Pop();
      WakeOne(id);
    }
  };
  // By index: the list does not grow meanwhile (new waits join the other one), but a stop clears
  // an entry.
  const NextFrameList& next = next_[frame_ & 1];
  for (std::uint32_t i = 0; i < next.count; ++i) {
    wakeWhile([&](const Wake& w) { return w.seq < previousFrameSeq_ || w.nextPos <= i; });
    WakeOne(next.slots[i]);
  }
  wakeWhile([](const Wake&) { return true; });
}

void RoutineScheduler::WakeDue(double now, long long frame) {
  now_ = now;
  EnterFrame(frame);
  due_.clear();
  runStarts_.clear();
  chains_.clear();
  CollectTimed(now);
  if (due_.empty() && chains_.size() <= 1) {
    if (chains_.empty()) {  // nothing timed is due: the zero-second list alone
      // Zero-second waits issued in the frame before this one, in issue order. By index: see
      // WakeInOrder.
      const NextFrameList& next = next_[frame & 1];
      for (std::uint32_t i = 0; i < next.count; ++i) WakeOne(next.slots[i]);
    } else {                                     // one slot's chain, woken where it lies
      WakeInOrder(DueChain{*this, chains_[0]});  // frees the chain as it goes
    }
  } else {
    for (WakeBlock* head : chains_) {
      BeginRun();
      for (const WakeBlock* b = head; b; b = b->next)
        for (int i = 0; i < b->count; ++i)
          if (Pending(b->wakes[i].id)) due_.push_back(b->wakes[i]);
      FreeChain(head);
    }
    MergeRuns();
    WakeInOrder(DueList{due_});
  }
  next_[frame & 1].count = 0;
}

double RoutineScheduler::NextWakeAt() const {
  if (next_[0].count > 0 || next_[1].count > 0 || !late_.empty()) return now_;
  double at = heap_.empty() ? std::numeric_limits<double>::infinity() : heap_.front().at;
  for (long long slot = cursor_; slot < cursor_ + kWheelSlots; ++slot)
    if (wheel_[static_cast<size_t>(slot) & (kWheelSlots - 1)].head) {
      at = std::min(at, static_cast<double>(slot) / kSlotsPerSecond);  // the slot's waits are not before
      break;
    }
  return std::max(at, now_);
}

}  // namespace engine
