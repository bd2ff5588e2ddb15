#pragma once
// The JSON summary printed at the end of a headless run. Unknown fields stay null.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct RunSummary {
  std::optional<int> level, map;
  std::optional<std::string> mode, role;
  std::string result = "running";
  std::optional<double> matchSeconds;
  long long frames = 0;
  std::optional<int> chasers, runners, runnersLeft;
  std::optional<int> coinsBefore, coinsAfter, levelAfter;
  std::uint64_t seed = 0;
  /// "ControlsDemo" only: units travelled by each demo body, by component name (printed last, and
  /// only when set).
  std::optional<std::vector<std::pair<std::string, double>>> demoDistances;
  std::optional<std::string> scene;  ///< active scene at exit
  // The player's deeds this match.
  std::optional<int> points, catches, rescues, flags, areas, hits, pickups;
};

/// Field order is fixed, so the same run prints the same bytes.
nlohmann::ordered_json ToJson(const RunSummary& s);

}  // namespace game
