/*
 * Steps a 64-bit state once per 32-bit draw and derives integers and floats from those draws. A
 * float takes one draw; an integer range takes none when empty and more when a draw is rejected,
 * so changing the calls shifts all later values.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
constexpr std::uint64_t kInc = 0xda3e39cb94b95bdbULL;  // PCG32's fixed increment

RandomStream& Shared() {
  static RandomStream g;
  return g;
}
}  // namespace

// PCG32 (O'Neill), XSH-RR output.
std::uint32_t RandomStream::NextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + kInc;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Masking the negated count makes the left shift 0, not an undefined 32, when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

void RandomStream::Seed(std::uint64_t seed) {
  // From state 0 the first step leaves kInc; the second mixes the added seed in before any draw.
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

int RandomStream::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // For a span of 6, 2^32 % 6 is 4, so limit is 4294967292 and the top four draws are retried.
  std::uint64_t x;
  do {
    x = NextU32();
  } while (x >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

float RandomStream::Value() {
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);  // 24 bits, [0, 1] inclusive
}

float RandomStream::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

void Random::Seed(std::uint64_t seed) { Shared().Seed(seed); }
std::uint32_t Random::NextU32() { return Shared().NextU32(); }
int Random::Range(int lo, int hiExclusive) { return Shared().Range(lo, hiExclusive); }
float Random::Value() { return Shared().Value(); }
float Random::Range(float lo, float hi) { return Shared().Range(lo, hi); }

}  // namespace engine
