#pragma once
// The one shared random generator (PCG32): the same seed gives the same sequence on every platform.
#include <cstdint>

namespace engine {

struct Random {
  static void Seed(std::uint64_t seed);
  /// An integer in [lo, hiExclusive); lo when the range is empty.
  static int Range(int lo, int hiExclusive);
  /// A float in [lo, hi], both ends included.
  static float Range(float lo, float hi);
  /// A float in [0, 1].
  static float Value();
  static std::uint32_t NextU32();
};

}  // namespace engine
