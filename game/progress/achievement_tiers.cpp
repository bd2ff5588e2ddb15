/*
 * Words one kind's lifetime progress towards its next step, or says that no step is left.
 */
#include "game/progress/achievement_tiers.h"

#include <algorithm>
#include <cstddef>

namespace game {

std::string LifetimeProgressLine(int kind, int count, int status) {
  const std::string unit = kind >= 0 && static_cast<std::size_t>(kind) < kAchievementUnits.size()
                               ? kAchievementUnits[static_cast<std::size_t>(kind)]
                               : "deeds";
  // Status 0 gives index 1, so 30 deeds read "30 / 50"; anything below -1 counts as -1.
  const int next = std::max(status + 1, 0);
  if (static_cast<std::size_t>(next) >= kGameAchThresholds.size())
    return std::to_string(count) + " " + unit + " - every step reached";
  return std::to_string(count) + " / " + std::to_string(kGameAchThresholds[static_cast<std::size_t>(next)]) +
         " " + unit;
}

}  // namespace game
