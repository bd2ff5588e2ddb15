#pragma once
// A float's bit pattern, for exact comparisons (0.0 and -0.0 differ, a NaN equals itself) and hashing.
// std::bit_cast where the library has it is the same thing; not every toolchain's library does.
#include <cstdint>
#include <cstring>

namespace engine {

inline std::uint32_t FloatBits(float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace engine
