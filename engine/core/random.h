#pragma once
// Random numbers (PCG32): the same seed gives the same sequence on every platform. `Random` is the
// one shared generator the game draws from; a `RandomStream` is a generator of its own, for a part
// whose draws must not move the shared sequence (the autoplay bot's hands, for one).
#include <cstdint>

namespace engine {

class RandomStream {
 public:
  RandomStream() = default;
  explicit RandomStream(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  /// An integer in [lo, hiExclusive); lo when the range is empty.
  int Range(int lo, int hiExclusive);
  /// A float in [lo, hi], both ends included.
  float Range(float lo, float hi);
  /// A float in [0, 1].
  float Value();

 private:
  std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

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
