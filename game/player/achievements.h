#pragma once
// Achievements: every counted deed advances a one-match track and a lifetime track of its kind.
// Reaching a track's next threshold earns that step once in the player's life, shows a slide and
// adds its award to the results menu's bonus points.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct PlayerDetails;

/// One earned step: the slide's text and the coins it awards.
struct AchievementSlide {
  std::string text;
  int coins = 0;
};

/// The step tables (PlayerScript holds the game's values).
struct AchievementTables {
  std::span<const int> levelThreshold, levelCoins;  ///< one-match steps
  std::span<const int> gameThreshold, gameCoins;    ///< lifetime steps
};

/// Up to two slides from one deed, one-match first.
struct AchievementSlides {
  std::array<AchievementSlide, 2> slide;
  int count = 0;
};

/// Counts one deed of `kind` (0..4): the match counter and the lifetime count go up by one; a
/// step reached by equality is recorded in `details` and returned as a slide. After a one-match
/// step the match counter starts again at 0. An unknown kind, or a record whose arrays are too
/// short for it, counts nothing.
AchievementSlides AdvanceAchievement(PlayerDetails& details, int& matchCounter, int kind,
                                     std::string_view before, std::string_view after,
                                     const AchievementTables& tables);
/// The same into `out` (its count set first), whose texts keep their storage: with room made
/// ahead, a deed mid-match allocates nothing.
void AdvanceAchievement(PlayerDetails& details, int& matchCounter, int kind, std::string_view before,
                        std::string_view after, const AchievementTables& tables, AchievementSlides& out);

}  // namespace game
