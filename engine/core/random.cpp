#include "engine/core/random.h"

namespace engine {
namespace {
// PCG32 (O'Neill), XSH-RR output; fixed increment.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  static constexpr std::uint64_t kInc = 0xda3e39cb94b95bdbULL;
  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + kInc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
  void Seed(std::uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
};
Pcg32& Generator() {
  static Pcg32 g;
  return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().Seed(seed); }
std::uint32_t Random::NextU32() { return Generator().Next(); }

int Random::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t x;
  do {
    x = NextU32();
  } while (x >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);  // 24 bits, [0, 1] inclusive
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace engine
