/*
 * Turns the per-level tables into the point counts a map must supply, and compares a loaded map
 * with them. NeedsOfLevel works out one level's counts; NeedsOfMap and CheckMapForLevels both walk
 * the campaign and call it for the levels assigned to the given map. Nothing is kept between
 * calls.
 */
#include "game/maps/map_requirements.h"

#include <algorithm>

#include "game/base/game_mode.h"

namespace game {

// `level` indexes the tables unchecked, so callers must keep it in range. ObjectsCountDown counts
// only for flag and area modes; for other modes both object counts stay 0.
MapNeeds NeedsOfLevel(int level) {
  MapNeeds n;
  const ModeRow& row = RowOf(kLevelModes[static_cast<std::size_t>(level)]);
  n.chaserPoints = TotChasers[level];
  n.runnerPoints = TotRunners[level] + row.extraRunners;
  if (row.objects == ModeRow::Objects::Flags) {
    n.flagCollectionPoints = ObjectsCountDown[level] + kExtraObjects;
    n.hasFlagCapture = true;
  }
  if (row.objects == ModeRow::Objects::Areas) n.areaPoints = ObjectsCountDown[level] + kExtraObjects;
  return n;
}

// Takes the maximum of each field on its own: a level needing 30 chasers and 10 runners and
// another needing 5 and 50 give 30 and 50. A map no level uses yields zeros.
MapNeeds NeedsOfMap(int map) {
  MapNeeds all;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    if (LevelSettingsMaps[level] != map) continue;
    const MapNeeds n = NeedsOfLevel(level);
    all.chaserPoints = std::max(all.chaserPoints, n.chaserPoints);
    all.runnerPoints = std::max(all.runnerPoints, n.runnerPoints);
    all.flagCollectionPoints = std::max(all.flagCollectionPoints, n.flagCollectionPoints);
    all.areaPoints = std::max(all.areaPoints, n.areaPoints);
    all.hasFlagCapture = all.hasFlagCapture || n.hasFlagCapture;
  }
  return all;
}

std::vector<std::string> CheckMapForLevels(const MapData& data, int map) {
  std::vector<std::string> problems;
  // Comparing as int lets a zero or negative `wanted` pass; as unsigned, -1 would become a huge
  // demand.
  auto need = [&](int level, int wanted, std::size_t have, const char* what) {
    if (static_cast<int>(have) < wanted)
      problems.push_back("level " + std::to_string(level) + " needs " + std::to_string(wanted) + " " + what +
                         ", the map has " + std::to_string(have));
  };
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    if (LevelSettingsMaps[level] != map) continue;
    const MapNeeds n = NeedsOfLevel(level);
    need(level, n.chaserPoints, data.chaserPoints.size(), "chaser points");
    need(level, n.runnerPoints, data.runnerPoints.size(), "runner points");
    need(level, n.flagCollectionPoints, data.flagCollectionPoints.size(), "flag collection points");
    need(level, n.areaPoints, data.areaPoints.size(), "area points");
    // A "FlagCapture" level with no submission point could never be won.
    if (n.hasFlagCapture && data.flagSubmissions < 1)
      problems.push_back("level " + std::to_string(level) +
                         " is FlagCapture but the map's flag_submissions is 0");
  }
  // These hold for the map as a whole; the parser checks them too, but a map built in code may not.
  need(0, 1, data.playerPoints.size(), "player points");
  need(0, data.howManyGifts, data.routePoints.size(), "route points");
  need(0, data.howManyGifts, data.giftObjects.size(), "gift objects");
  need(0, data.flagSubmissions, data.flagSubmissionPoints.size(), "flag submission points");
  // Level 0 stands for the map as a whole. Dropping the 7 characters of "level 0" leaves the rest,
  // as in "every level needs 1 player points, the map has 0".
  for (std::string& p : problems)
    if (p.starts_with("level 0 ")) p = "every level" + p.substr(7);
  return problems;
}

}  // namespace game
