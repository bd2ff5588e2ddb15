/*
 * Turns the outcome of a run into a JSON object whose keys keep the order they are inserted in, so
 * the order of the statements in ToJson is the order of the output. Optional values go through
 * OrNull, and fractional ones are rounded to three decimals.
 */
#include "game/app/summary.h"

#include <cmath>

namespace game {

namespace {
template <class T>
nlohmann::ordered_json OrNull(const std::optional<T>& v) {
  // Both branches build a JSON value, since an int and nullptr have no common type for the
  // conditional.
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}
}  // namespace

nlohmann::ordered_json ToJson(const RunSummary& s) {
  nlohmann::ordered_json j;
  j["level"] = OrNull(s.level);
  j["map"] = OrNull(s.map);
  j["mode"] = OrNull(s.mode);
  j["role"] = OrNull(s.role);
  j["result"] = s.result;
  // Rounded so the text does not depend on the last bits of a float sum.
  j["match_seconds"] = s.matchSeconds ? nlohmann::ordered_json(std::round(*s.matchSeconds * 1000) / 1000)
                                      : nlohmann::ordered_json(nullptr);
  j["frames"] = s.frames;
  j["chasers"] = OrNull(s.chasers);
  j["runners"] = OrNull(s.runners);
  j["runners_left"] = OrNull(s.runnersLeft);
  j["coins_before"] = OrNull(s.coinsBefore);
  j["coins_after"] = OrNull(s.coinsAfter);
  j["level_after"] = OrNull(s.levelAfter);
  j["seed"] = s.seed;
  if (s.demoDistances) {
    nlohmann::ordered_json distances = nlohmann::ordered_json::object();
    // A name that occurs twice keeps its first place but takes its last distance; 12.34567 units
    // become 12.346.
    for (const auto& [name, units] : *s.demoDistances) distances[name] = std::round(units * 1000) / 1000;
    j["demo_distances"] = distances;
  }
  j["scene"] = OrNull(s.scene);
  j["points"] = OrNull(s.points);
  j["catches"] = OrNull(s.catches);
  j["rescues"] = OrNull(s.rescues);
  j["flags"] = OrNull(s.flags);
  j["areas"] = OrNull(s.areas);
  j["hits"] = OrNull(s.hits);
  j["pickups"] = OrNull(s.pickups);
  return j;
}

}  // namespace game
