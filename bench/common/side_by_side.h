#pragma once
// Our side and a baseline timed frame by frame in one loop, so machine noise hits them alike; the
// figures are per benchmark iteration: engine_us, bare_us and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

class SideBySide {
 public:
  using Clock = std::chrono::steady_clock;
  /// `allocations` (optional) reads a running count of heap allocations: those made during our
  /// frame are summed, read outside the timed part.
  explicit SideBySide(long long (*allocations)() = nullptr) : allocations_(allocations) {}

  /// One frame of each side, ours first.
  template <class Ours, class Bare>
  void Frame(Ours&& ours, Bare&& bare) {
    const long long a0 = allocations_ ? allocations_() : 0;
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    if (allocations_) allocs_ += allocations_() - a0;
    bare();
    const auto t2 = Clock::now();
    oursNs_ += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs_ += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }

  /// engine_us, bare_us, ratio (and allocs_per_tick when counting) over `state`'s iterations.
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    if (n <= 0) return;
    state.counters["engine_us"] = oursNs_ / n / 1000;
    state.counters["bare_us"] = bareNs_ / n / 1000;
    state.counters["ratio"] = bareNs_ > 0 ? oursNs_ / bareNs_ : 0;
    if (allocations_) state.counters["allocs_per_tick"] = static_cast<double>(allocs_) / n;
  }

 private:
  long long (*allocations_)();
  double oursNs_ = 0, bareNs_ = 0;
  long long allocs_ = 0;
};

}  // namespace bench
