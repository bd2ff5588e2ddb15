#pragma once
// What a map must hold for the levels that play on it, from the per-level tables.
#include <string>
#include <vector>

#include "game/maps/map_data.h"

namespace game {

/// Points a map needs so that every level on it can be set up.
struct MapNeeds {
  int chaserPoints = 0;
  int runnerPoints = 0;          ///< including the 10 extra runners of "NormalChaser" levels
  int flagCollectionPoints = 0;  ///< ObjectsCountDown + 5 of its "FlagCapture" levels
  int areaPoints = 0;            ///< ObjectsCountDown + 5 of its "AreaSecure" levels
  bool hasFlagCapture = false;   ///< some level on it is "FlagCapture" (needs submission points)
};

/// Points needed by the levels whose map is build index `map` (1..kMapCount).
MapNeeds NeedsOfMap(int map);

/// Points needed by one level (1..kLastLevel).
MapNeeds NeedsOfLevel(int level);

/// Every way in which `data` falls short of the levels played on build index `map`, one message
/// each naming the level ("level 37 needs 50 runner points, the map has 40"). Empty when it suffices.
std::vector<std::string> CheckMapForLevels(const MapData& data, int map);

}  // namespace game
