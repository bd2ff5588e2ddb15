#include "game/ads/cooldown_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::array<char, 16> CooldownText(float seconds) {
  // Clamped before the conversion: a huge or non-finite value must not reach the int casts.
  const float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 99 * 60.0f + 59.0f) : 0.0f;
  const int mins = std::clamp(static_cast<int>(std::floor(t / 60.0f)), 0, 99);
  const int secs = std::clamp(static_cast<int>(std::floor(std::fmod(t, 60.0f))), 0, 59);
  std::array<char, 16> out{};
  std::snprintf(out.data(), out.size(), "%02d : %02d", mins, secs);
  return out;
}

}  // namespace game
