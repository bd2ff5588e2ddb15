#pragma once
// What a run summary reports about the level in play.
#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

struct LevelSummary {
  int level = 0;           ///< campaign level, 1..50
  int map = 0;             ///< build index of the scene
  std::string mode;        ///< the level's mode name
  std::string role;        ///< the player's: "chaser" or "runner"
  int chasers = 0;         ///< participants in the chaser role now, the player included
  int runners = 0;         ///< participants in the runner role now (free or captured), the player included
  std::string setUpError;  ///< why the level could not be set up, or empty
  std::string result = "running";      ///< "won", "lost" or "running" (not decided)
  std::optional<double> matchSeconds;  ///< start of play to the deciding check
  int runnersLeft = 0;                 ///< the organizer's count of runners still free
  // The player's deeds this match.
  int points = 0, catches = 0, rescues = 0, flags = 0, areas = 0;
};

/// The summary of the level organizer living in `scene`, or nothing when the scene has none (the
/// main menu). Roles are counted from the role components the participants carry now, so a runner
/// that has turned chaser counts as a chaser.
std::optional<LevelSummary> ReadLevelSummary(const engine::Scene& scene);

}  // namespace game
