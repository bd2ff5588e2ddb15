#include "game/ads/cooldown_text.h"

#include <cmath>
#include <cstdio>

namespace game {

std::array<char, 16> CooldownText(float seconds) {
  const float t = std::max(0.0f, seconds);
  const int mins = static_cast<int>(std::floor(t / 60.0f));
  const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  std::array<char, 16> out{};
  std::snprintf(out.data(), out.size(), "%02d : %02d", std::min(mins, 99), secs);
  return out;
}

}  // namespace game
