#pragma once
// Turns each step's set of overlapping pairs into enter / stay / exit events in a fixed order, and
// remembers which side of each pair was told of its enter (so exits and stays balance enters).
// Internal to engine/physics; generic over the participant reference P kept for a pair (a handle
// in the engine) and the one R each step's touches carry (a plain pointer: P is made only on enter).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace engine::physics {

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

template <class P, class R = P>
class TriggerTracker {
 public:
  struct Pair {
    std::uint32_t serialA = 0, serialB = 0;  // serialA < serialB
    P a{}, b{};
    bool toldA = false, toldB = false;  // enter delivered to side a / side b
  };
  struct Touch {
    std::uint32_t serialA, serialB;  // sorted by (serialA, serialB), serialA < serialB, unique
    R a, b;
  };
  struct Event {
    TriggerPhase phase;
    std::uint32_t pair;  // index for Get(); valid until the next Update
  };

  /// Feeds one step's overlaps and writes this step's events to `out` (cleared first): sorted by
  /// pair (serialA, serialB); for one pair an exit (its earlier contact ended) comes before an enter.
  /// Pairs new this step give Enter, continuing ones Stay, ended ones and those of removed
  /// participants Exit.
  void Update(const std::vector<Touch>& touching, std::vector<Event>& out) {
    ReleaseEnded();
    out.clear();
    for (std::uint32_t idx : removed_) out.push_back({TriggerPhase::Exit, idx});
    const std::size_t removedCount = out.size();
    // ended_ is empty here: copied rather than swapped, so neither list trades its storage away.
    ended_.insert(ended_.end(), removed_.begin(), removed_.end());
    removed_.clear();
    next_.clear();
    std::size_t i = 0, j = 0;
    while (i < active_.size() || j < touching.size()) {
      const int cmp = i == active_.size()    ? 1
                      : j == touching.size() ? -1
                                             : Compare(pool_[active_[i]], touching[j]);
      if (cmp == 0) {
        out.push_back({TriggerPhase::Stay, active_[i]});
        next_.push_back(active_[i]);
        ++i, ++j;
      } else if (cmp < 0) {
        out.push_back({TriggerPhase::Exit, active_[i]});
        ended_.push_back(active_[i]);
        ++i;
      } else {
        const Touch& t = touching[j++];
        const std::uint32_t idx = Allocate();
        pool_[idx] = Pair{t.serialA, t.serialB, P(t.a), P(t.b), false, false};
        out.push_back({TriggerPhase::Enter, idx});
        next_.push_back(idx);
      }
    }
    active_.swap(next_);
    if (removedCount == 0) return;  // the merge above is in pair order already
    // Removal exits (distinct pairs) sorted, then merged in; std::merge takes the first range's
    // element first on a tie, so within one pair the removal exit comes before a fresh enter. Both
    // need no buffer of their own, unlike std::stable_sort.
    auto byPair = [&](const Event& x, const Event& y) {
      const Pair& px = pool_[x.pair];
      const Pair& py = pool_[y.pair];
      return px.serialA != py.serialA ? px.serialA < py.serialA : px.serialB < py.serialB;
    };
    const auto split = out.begin() + static_cast<std::ptrdiff_t>(removedCount);
    std::sort(out.begin(), split, byPair);
    merged_.clear();
    std::merge(out.begin(), split, split, out.end(), std::back_inserter(merged_), byPair);
    std::copy(merged_.begin(), merged_.end(), out.begin());
  }

  /// A participant left the simulation: its pairs end now; their exits come with the next Update.
  /// Safe while the events of the last Update are being delivered.
  void Remove(std::uint32_t serial) {
    auto keep = active_.begin();
    for (std::uint32_t idx : active_) {
      const Pair& p = pool_[idx];
      if (p.serialA == serial || p.serialB == serial)
        removed_.push_back(idx);
      else
        *keep++ = idx;
    }
    active_.erase(keep, active_.end());
  }

  /// Room for `pairs` contacts at once (and as many ending and starting in one step), so that
  /// steps up to that many allocate nothing.
  void Reserve(std::size_t pairs) {
    for (std::vector<std::uint32_t>* list : {&free_, &active_, &ended_, &removed_, &next_})
      list->reserve(pairs);
    pool_.reserve(pairs);
    merged_.reserve(2 * pairs);
  }

  Pair& Get(std::uint32_t idx) { return pool_[idx]; }
  /// Pairs in contact now (entered, not yet ended).
  std::size_t ActiveCount() const { return active_.size(); }
  /// Forgets everything without events (the world is going away).
  void Clear() {
    pool_.clear();
    free_.clear();
    active_.clear();
    ended_.clear();
    removed_.clear();
  }

 private:
  static int Compare(const Pair& p, const Touch& t) {
    if (p.serialA != t.serialA) return p.serialA < t.serialA ? -1 : 1;
    if (p.serialB != t.serialB) return p.serialB < t.serialB ? -1 : 1;
    return 0;
  }
  std::uint32_t Allocate() {
    if (!free_.empty()) {
      const std::uint32_t idx = free_.back();
      free_.pop_back();
      return idx;
    }
    pool_.emplace_back();
    return static_cast<std::uint32_t>(pool_.size() - 1);
  }
  // Pairs whose exits went out with the previous Update are no longer referenced.
  void ReleaseEnded() {
    for (std::uint32_t idx : ended_) {
      pool_[idx] = Pair{};
      free_.push_back(idx);
    }
    ended_.clear();
  }

  std::vector<Pair> pool_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;   // sorted by key
  std::vector<std::uint32_t> ended_;    // exits delivered by the last Update
  std::vector<std::uint32_t> removed_;  // ended by Remove since the last Update
  std::vector<std::uint32_t> next_;
  std::vector<Event> merged_;  // scratch of Update
};

}  // namespace engine::physics
