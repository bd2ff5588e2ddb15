#pragma once
// The achievement steps the game plays by and the achievements panel shows: how many deeds each step
// needs, within one match and over all matches, and how the panel words a kind's progress.
#include <array>
#include <string>

#include "game/progress/player_details.h"

namespace game {

/// Deeds in one match for each one-match step (the match's count starts again after a step).
inline constexpr std::array<int, kLevelAchTiers> kLevelAchThresholds{5, 10, 15};
/// Deeds over all matches for each lifetime step.
inline constexpr std::array<int, kGameAchTiers> kGameAchThresholds{25, 50, 100, 200, 300};

/// What each of the five kinds counts, in the panel's words.
inline constexpr std::array<const char*, 5> kAchievementUnits = {
    "minutes survived", "runners caught", "runners rescued", "areas secured", "flags secured"};

/// The panel's line for a kind's lifetime track: "12 / 25 runners caught" towards the next step after
/// `status` (-1 none yet), "312 runners caught - every step reached" past the last. An unknown kind
/// counts "deeds".
std::string LifetimeProgressLine(int kind, int count, int status);

}  // namespace game
