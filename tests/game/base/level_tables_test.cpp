/*
 * Checks the tables that describe each level: mode, team sizes, time, object count and map. They
 * are parallel arrays indexed by level number, so one level is read by using the same index in all
 * of them. The tests pin sample rows, then check rules across the played range, then check that a
 * stored level is brought into that range before it is used as an index.
 */
#include "game/base/level_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelTables, ASampleOfRowsAsDesigned) {
  struct Case {
    int level;
    std::string_view mode;
    int chasers, runners, time, objects, map;
  };
  // Row 0 is pinned although it is not a played level; a stored 0 is clamped to 1.
  const Case cases[] = {
      {0, "NormalRunner", 1, 1, 0, 0, 1},       {1, "NormalRunner", 10, 10, 30, 0, 1},
      {2, "NormalChaser", 10, 10, 60, 10, 2},   {3, "AreaSecure", 10, 10, 0, 5, 3},
      {5, "FlagCapture", 5, 10, 0, 5, 2},       {24, "NormalChaser", 15, 20, 150, 20, 10},
      {37, "NormalChaser", 25, 25, 180, 25, 9}, {45, "NormalChaser", 20, 30, 180, 30, 8},
      {47, "FlagCapture", 35, 20, 0, 25, 7},    {50, "FlagCapture", 25, 10, 0, 30, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(game::GameModes[c.level], c.mode);
    EXPECT_EQ(game::TotChasers[c.level], c.chasers);
    EXPECT_EQ(game::TotRunners[c.level], c.runners);
    EXPECT_EQ(game::TimeCountDown[c.level], c.time);
    EXPECT_EQ(game::ObjectsCountDown[c.level], c.objects);
    EXPECT_EQ(game::LevelSettingsMaps[c.level], c.map);
  }
}

TEST(LevelTables, EveryPlayedLevelIsConsistent) {
  // Maps are numbered from 1, so the extra slot lets a map number be the index and slot 0 stays
  // unused.
  int perMap[game::kMapCount + 1] = {};
  for (int level = game::kFirstLevel; level <= game::kLastLevel; ++level) {
    SCOPED_TRACE(level);
    const std::string_view mode = game::GameModes[level];
    const bool known = mode == game::kNormalChaser || mode == game::kNormalRunner ||
                       mode == game::kTeamSurvive || mode == game::kFlagCapture || mode == game::kAreaSecure;
    EXPECT_TRUE(known);
    const bool timed =
        mode == game::kNormalChaser || mode == game::kNormalRunner || mode == game::kTeamSurvive;
    // Holds both ways: a timed mode needs a positive time, and the other modes must have none.
    EXPECT_EQ(game::TimeCountDown[level] > 0, timed);
    if (mode == game::kFlagCapture || mode == game::kAreaSecure) {
      EXPECT_GT(game::ObjectsCountDown[level], 0);
    }
    // These two stop the test on failure, because the map number indexes perMap just below.
    ASSERT_GE(game::LevelSettingsMaps[level], 1);
    ASSERT_LE(game::LevelSettingsMaps[level], game::kMapCount);
    ++perMap[game::LevelSettingsMaps[level]];
  }
  for (int map = 1; map <= game::kMapCount; ++map) EXPECT_GT(perMap[map], 0) << "map " << map;
}

TEST(LevelTables, StoredLevelsOutsideTheCampaignAreClamped) {
  struct Case {
    int stored, level;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
  const Case cases[] = {{-2147483647 - 1, 1}, {-5, 1}, {0, 1}, {1, 1}, {27, 27}, {50, 50}, {51, 50},
                        {2147483647, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(game::ClampLevel(c.stored), c.level);
    // MapOfLevel takes the raw stored value and must clamp it itself: 51 gives the map of level
    // 50.
    EXPECT_EQ(game::MapOfLevel(c.stored), game::LevelSettingsMaps[c.level]);
  }
}

}  // namespace
