#include "game/match/match_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string FormatTimerText(float seconds) {
  // The remainder keeps the sign of the time, so a negative time shows 0 seconds.
  const int minutes = std::max(0, static_cast<int>(std::floor(seconds / 60.0f)));
  const int secs = std::max(0, static_cast<int>(std::floor(std::fmod(seconds, 60.0f))));
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", minutes, secs);
  return text;
}

}  // namespace game
