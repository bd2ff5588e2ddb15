// First-run values, migration of older records and the range checks applied to loaded records.
#include "game/progress/player_details.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

using Ints = std::vector<int>;

// Records are built in memory and passed through the functions that prepare them for play; no file
// is involved. FirstRunDetails supplies the baseline: its sizes and default entries are what
// MigrateDetails and KeepInRange fill up with. The two differ in one way to remember: migration
// leaves added maps locked, while the range check pads with first-run entries, which unlock the
// first two maps. Counter additions are checked apart, at the limits of int.
TEST(PlayerDetails, FirstRunValues) {
  PlayerDetails d = FirstRunDetails();
  EXPECT_EQ(d.GameUpdateVersion, 1);
  EXPECT_EQ(d.PlayerStaminaLevel, 0);
  EXPECT_EQ(d.PlayerCoins, 500);
  EXPECT_EQ(d.PlayerBoosters, 5);
  EXPECT_EQ(d.AchievementsCount, Ints(5, 0));
  EXPECT_EQ(d.LevelAchStatus, Ints(5, -1));
  EXPECT_EQ(d.GameAchStatus, Ints(5, -1));
  EXPECT_EQ(d.LevelsStatus, (Ints{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The three numbers are version, maps and achievement types, in that order, as the sizes below
  // show. The usual two unlocked maps are cut to the one that exists.
  PlayerDetails one = FirstRunDetails({3, 1, 2});  // a single map: only it is unlocked
  EXPECT_EQ(one.GameUpdateVersion, 3);
  EXPECT_EQ(one.LevelsStatus, Ints{1});
  EXPECT_EQ(one.AchievementsCount, Ints(2, 0));
}

// Stamina 3, coins 1234 and boosters 7 all differ from the first-run 0, 500 and 5, so a scalar
// replaced by its default during migration would be noticed.
PlayerDetails Record(int version, Ints counts, Ints levelAch, Ints gameAch, Ints levels) {
  PlayerDetails d;
  d.GameUpdateVersion = version;
  d.PlayerStaminaLevel = 3;
  d.PlayerCoins = 1234;
  d.PlayerBoosters = 7;
  d.AchievementsCount = std::move(counts);
  d.LevelAchStatus = std::move(levelAch);
  d.GameAchStatus = std::move(gameAch);
  d.LevelsStatus = std::move(levels);
  return d;
}

TEST(PlayerDetails, MigrationKeepsEveryEntryThatStillFitsAndLocksNewMaps) {
  struct Case {
    const char* name;
    PlayerDetails old;
    Ints counts, levelAch, gameAch, levels;
  };
  // Entries are kept by index up to the current size of five types and ten maps, and the rest is
  // cut. Gaps get 0 for counts and maps and -1 for both achievement states. Each array is treated
  // by its own length: {2} becomes {2, -1, -1, -1, -1} while the five counts beside it stay. An
  // old {1} for the maps leaves map 1 at 0.
  const Case cases[] = {
      {"version 0 with 8 maps",
       Record(0, {4, 0, 9, 0, 1}, {0, -1, 2, -1, -1}, {-1, -1, 0, -1, -1}, {1, 1, 1, 0, 0, 0, 0, 1}),
       {4, 0, 9, 0, 1},
       {0, -1, 2, -1, -1},
       {-1, -1, 0, -1, -1},
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
      {"fewer achievement types",
       Record(0, {6, 2}, {1, 0}, {0, -1}, Ints(10, 1)),
       {6, 2, 0, 0, 0},
       {1, 0, -1, -1, -1},
       {0, -1, -1, -1, -1},
       Ints(10, 1)},
      {"more maps and types than now are cut",
       Record(0, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, Ints(12, 1)),
       {1, 2, 3, 4, 5},
       {0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1},
       Ints(10, 1)},
      {"achievement arrays of different lengths",
       Record(0, {5, 5, 5, 5, 5}, {2}, {}, {}),
       {5, 5, 5, 5, 5},
       {2, -1, -1, -1, -1},
       Ints(5, -1),
       Ints(10, 0)},
      {"negative version",
       Record(-4, {}, {}, {}, {1}),
       Ints(5, 0),
       Ints(5, -1),
       Ints(5, -1),
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDetails m = MigrateDetails(c.old);
    // Holds for the version of -4 too, so anything below the current version ends up at it.
    EXPECT_EQ(m.GameUpdateVersion, 1);
    EXPECT_EQ(m.PlayerStaminaLevel, 3);
    EXPECT_EQ(m.PlayerCoins, 1234);
    EXPECT_EQ(m.PlayerBoosters, 7);
    EXPECT_EQ(m.AchievementsCount, c.counts);
    EXPECT_EQ(m.LevelAchStatus, c.levelAch);
    EXPECT_EQ(m.GameAchStatus, c.gameAch);
    EXPECT_EQ(m.LevelsStatus, c.levels);
  }
}

// KeepInRange edits the record in place and returns whether it altered anything.
TEST(PlayerDetails, KeepInRangePadsShortArraysAndClampsValuesThatCouldIndexOutOfRange) {
  struct Case {
    const char* name;
    PlayerDetails in;
    PlayerDetails want;
    bool changed;
  };
  PlayerDetails sound = FirstRunDetails();
  PlayerDetails longer = FirstRunDetails();
  // Extra entries with sound values are neither cut nor reported as a change.
  longer.LevelsStatus.assign(14, 1);
  longer.AchievementsCount.assign(7, 3);

  PlayerDetails shortArrays = Record(1, {2}, {0, 1}, {}, {1, 1, 0});
  PlayerDetails shortWant =
      Record(1, {2, 0, 0, 0, 0}, {0, 1, -1, -1, -1}, Ints(5, -1), {1, 1, 0, 0, 0, 0, 0, 0, 0, 0});

  // Level states are held to -1..2, so -9 becomes -1 and 40 becomes 2; game states are held to
  // -1..4, so 99 becomes 4. A negative count becomes 0. The map entries of 7 pass unchanged: that
  // array is checked for length, not for values.
  PlayerDetails wild = Record(1, {-3, 0, 0, 0, 0}, {-9, 3, 2, -1, 40}, {5, -2, 4, 0, 99}, Ints(10, 7));
  wild.PlayerStaminaLevel = 6;
  wild.PlayerCoins = -50;
  wild.PlayerBoosters = -1;
  PlayerDetails wildWant = Record(1, {0, 0, 0, 0, 0}, {-1, 2, 2, -1, 2}, {4, -1, 4, 0, 4}, Ints(10, 7));
  wildWant.PlayerStaminaLevel = 5;
  wildWant.PlayerCoins = 0;
  wildWant.PlayerBoosters = 0;
  PlayerDetails noMaps = FirstRunDetails();
  noMaps.LevelsStatus = {0};  // kept; the missing map 1 comes unlocked as on a first run
  PlayerDetails noMapsWant = FirstRunDetails();
  noMapsWant.LevelsStatus[0] = 0;
  PlayerDetails lowStamina = FirstRunDetails();
  lowStamina.PlayerStaminaLevel = -1;
  PlayerDetails lowStaminaWant = FirstRunDetails();

  const Case cases[] = {
      {"sound record", sound, sound, false},
      {"longer arrays keep their extra entries", longer, longer, false},
      {"short arrays padded with first-run entries", shortArrays, shortWant, true},
      {"values out of range", wild, wildWant, true},
      {"one map entry", noMaps, noMapsWant, true},
      {"negative stamina", lowStamina, lowStaminaWant, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the table is const and the call modifies its argument.
    PlayerDetails d = c.in;
    EXPECT_EQ(KeepInRange(d), c.changed);
    EXPECT_EQ(d, c.want);
  }
}

// Every addition to a stored counter: a record near the ends of int (it passes the reader's range
// checks) holds at the end instead of wrapping.
TEST(PlayerDetails, CountersSaturateAtTheEndsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int value, amount, sum;
  };
  // The rows around the upper end step across the limit: kMax - 499 plus 500 is one too many and
  // is held, kMax - 500 plus 500 lands exactly on kMax, and kMax - 501 gives kMax - 1. Operands of
  // opposite sign cannot overflow, so kMax plus kMin is a plain -1.
  const Case cases[] = {
      {kMax, 1, kMax},
      {kMax - 499, 500, kMax},
      {kMax - 500, 500, kMax},
      {kMax - 501, 500, kMax - 1},
      {kMax, kMax, kMax},
      {kMin, -1, kMin},
      {kMin + 5, -10, kMin},
      {kMax, kMin, -1},
      {0, 0, 0},
      {-3, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.amount));
    EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum);
    PlayerDetails d = FirstRunDetails();
    d.PlayerCoins = c.value;
    // AddCoins returns the new balance and stores the same value. It has no floor at zero:
    // negative sums are kept, and raising them to 0 is left to KeepInRange.
    EXPECT_EQ(AddCoins(d, c.amount), c.sum);
    EXPECT_EQ(d.PlayerCoins, c.sum);
  }
}

}  // namespace
}  // namespace game
