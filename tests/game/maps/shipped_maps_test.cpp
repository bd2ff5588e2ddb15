// The ten shipped maps against the level tables: every level must be able to set up on its map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/base/level_tables.h"
#include "game/maps/map_parser.h"
#include "game/maps/map_requirements.h"
#include "game/scenes/scenes.h"

namespace {

game::MapData LoadShipped(int map) {
  const game::MapParseResult r = game::LoadMapFile(game::MapFilePath(game::DefaultMapsDir(), map));
  EXPECT_TRUE(r) << r.error.ToString();
  return r ? *r.map : game::MapData{};
}

TEST(ShippedMaps, EveryLevelFindsEnoughPointsOnItsMap) {
  game::MapData maps[game::kMapCount + 1];
  for (int map = 1; map <= game::kMapCount; ++map) maps[map] = LoadShipped(map);
  for (int level = game::kFirstLevel; level <= game::kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int map = game::LevelSettingsMaps[level];
    ASSERT_GE(map, 1);
    ASSERT_LE(map, game::kMapCount);
    const game::MapData& m = maps[map];
    const std::string_view mode = game::GameModes[level];
    const int runners = game::TotRunners[level] + (mode == game::kNormalChaser ? 10 : 0);
    EXPECT_GE(m.chaserPoints.size(), static_cast<std::size_t>(game::TotChasers[level]));
    EXPECT_GE(m.runnerPoints.size(), static_cast<std::size_t>(runners));
    EXPECT_GE(m.playerPoints.size(), 1u);
    EXPECT_GE(m.routePoints.size(), static_cast<std::size_t>(m.howManyGifts));
    EXPECT_GE(m.giftObjects.size(), static_cast<std::size_t>(m.howManyGifts));
    if (mode == game::kFlagCapture) {
      EXPECT_GE(m.flagCollectionPoints.size(), static_cast<std::size_t>(game::ObjectsCountDown[level] + 5));
      EXPECT_GE(m.flagSubmissions, 1);
      EXPECT_GE(m.flagSubmissionPoints.size(), static_cast<std::size_t>(m.flagSubmissions));
    }
    if (mode == game::kAreaSecure) {
      EXPECT_GE(m.areaPoints.size(), static_cast<std::size_t>(game::ObjectsCountDown[level] + 5));
    }
    EXPECT_TRUE(game::CheckMapForLevels(m, map).empty());
  }
}

TEST(ShippedMaps, SizedForTheCameraAndTheRunningSpeed) {
  for (int map = 1; map <= game::kMapCount; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    const game::MapData m = LoadShipped(map);
    EXPECT_GE(m.Width(), 40.0f);
    EXPECT_LE(m.Width(), 90.0f);
    EXPECT_GE(m.Depth(), 40.0f);
    EXPECT_LE(m.Depth(), 90.0f);
  }
}

// A collection point whose volume can be reached from inside a submission point's volume gives a
// flag without a carry: it is taken and handed in on the same spot (and where only entering a
// volume hands a flag in, it is never handed in). So every collection point keeps at least two
// cells, along x or z, from every submission point.
TEST(ShippedMaps, FlagsAreTakenOutsideEverySubmissionPoint) {
  for (int map = 1; map <= game::kMapCount; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    const game::MapData m = LoadShipped(map);
    for (const engine::Vec3& flag : m.flagCollectionPoints)
      for (const engine::Vec3& submission : m.flagSubmissionPoints) {
        const float apart = std::max(std::abs(flag.x - submission.x), std::abs(flag.z - submission.z));
        EXPECT_GE(apart, 2.0f * m.cellSize - 0.01f)
            << "flag at (" << flag.x << ", " << flag.z << "), submission at (" << submission.x << ", "
            << submission.z << ")";
      }
  }
}

// The requirement figures that the map authors worked to (largest level on each map).
TEST(ShippedMaps, NeedsOfEachMapFollowTheTables) {
  struct Case {
    int map, chasers, runners, flags, areas;
  };
  const Case cases[] = {
      {1, 30, 20, 25, 35}, {2, 10, 25, 20, 0},   {3, 20, 25, 15, 25}, {4, 25, 20, 35, 0},
      {5, 20, 35, 0, 0},   {6, 25, 25, 20, 25},  {7, 35, 20, 30, 20}, {8, 20, 40, 20, 20},
      {9, 30, 35, 25, 20}, {10, 30, 30, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.map));
    const game::MapNeeds n = game::NeedsOfMap(c.map);
    EXPECT_EQ(n.chaserPoints, c.chasers);
    EXPECT_EQ(n.runnerPoints, c.runners);
    EXPECT_EQ(n.flagCollectionPoints, c.flags);
    EXPECT_EQ(n.areaPoints, c.areas);
  }
}

TEST(ShippedMaps, ShortfallsAreNamedByLevel) {
  game::MapData m = LoadShipped(8);
  m.runnerPoints.resize(39);  // level 45 needs 30 + 10 runners
  const std::vector<std::string> problems = game::CheckMapForLevels(m, 8);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "level 45 needs 40 runner points, the map has 39");
}

}  // namespace
