// The achievement tracks: thresholds by equality per match and for life, each step once in a life.
#include "game/player/achievements.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/player/player_deeds.h"
#include "game/progress/player_details.h"

namespace {

constexpr int kLevelThreshold[] = {5, 10, 15};
constexpr int kLevelCoins[] = {500, 1000, 1500};
constexpr int kGameThreshold[] = {25, 50, 100, 200, 300};
constexpr int kGameCoins[] = {1000, 2000, 3000, 4000, 5000};
const game::AchievementTables kTables{kLevelThreshold, kLevelCoins, kGameThreshold, kGameCoins};

game::PlayerDetails FreshRecord() {
  game::PlayerDetails d;
  d.AchievementsCount.assign(5, 0);
  d.LevelAchStatus.assign(5, -1);
  d.GameAchStatus.assign(5, -1);
  return d;
}

struct Earned {
  int deed;  // 1-based deed number within the run of deeds
  std::string text;
  int coins;
};

// Counts `deeds` deeds of `kind` in matches of `perMatch` deeds each, and lists every slide.
std::vector<Earned> Play(game::PlayerDetails& d, int kind, int deeds, int perMatch) {
  std::vector<Earned> out;
  int counter = 0;
  const game::DeedWords& w = game::kDeedWords[static_cast<std::size_t>(kind)];
  for (int i = 1; i <= deeds; ++i) {
    if ((i - 1) % perMatch == 0) counter = 0;  // a new match
    const game::AchievementSlides s = game::AdvanceAchievement(d, counter, kind, w.before, w.after, kTables);
    for (int k = 0; k < s.count; ++k) out.push_back({i, s.slide[k].text, s.slide[k].coins});
  }
  return out;
}

TEST(Achievements, EveryKindOnBothTracks) {
  struct Case {
    int kind;
    int deeds, perMatch;
    std::vector<Earned> expected;
  };
  const std::vector<Case> cases = {
      // One long match: steps at 5, then 10 more (15), then 15 more (30); lifetime at 25.
      {1,
       30,
       1000,
       {{5, "Catch 5 players\nin one match", 500},
        {15, "Catch 10 players\nin one match", 1000},
        {25, "Catch 25 players", 1000},
        {30, "Catch 15 players\nin one match", 1500}}},
      // Minutes survived: the fifth minute, then the fifteenth.
      {0,
       15,
       1000,
       {{5, "Survive for 5 minutes\nin one match", 500}, {15, "Survive for 10 minutes\nin one match", 1000}}},
      // Four-deed matches never reach 5 in one match; the lifetime steps still come.
      {2, 50, 4, {{25, "Rescue 25 players", 1000}, {50, "Rescue 50 players", 2000}}},
      // Five-deed matches: step 0 once in a life, the later ones need more in one match.
      {3, 25, 5, {{5, "Secure 5 areas\nin one match", 500}, {25, "Secure 25 areas", 1000}}},
      // One long match of flags.
      {4,
       25,
       25,
       {{5, "Capture 5 flags\nin one match", 500},
        {15, "Capture 10 flags\nin one match", 1000},
        {25, "Capture 25 flags", 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    game::PlayerDetails d = FreshRecord();
    const std::vector<Earned> got = Play(d, c.kind, c.deeds, c.perMatch);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].deed, c.expected[i].deed) << i;
      EXPECT_EQ(got[i].text, c.expected[i].text) << i;
      EXPECT_EQ(got[i].coins, c.expected[i].coins) << i;
    }
    EXPECT_EQ(d.AchievementsCount[static_cast<std::size_t>(c.kind)], c.deeds);
    for (int other = 0; other < 5; ++other) {
      if (other != c.kind) {
        EXPECT_EQ(d.AchievementsCount[static_cast<std::size_t>(other)], 0);
      }
    }
  }
}

TEST(Achievements, OneDeedCanEarnBothStepsOneMatchFirst) {
  game::PlayerDetails d = FreshRecord();
  d.AchievementsCount[4] = 24;
  int counter = 4;
  const game::AchievementSlides s = game::AdvanceAchievement(d, counter, 4, "Capture ", " flags", kTables);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.slide[0].text, "Capture 5 flags\nin one match");
  EXPECT_EQ(s.slide[1].text, "Capture 25 flags");
  EXPECT_EQ(counter, 0);
}

TEST(Achievements, EachStepOnceInALifeAndTheLastStepsEndTheSlides) {
  game::PlayerDetails d = FreshRecord();
  // A whole career of catches in matches of 30: every one-match step, every lifetime step.
  const std::vector<Earned> got = Play(d, 1, 600, 30);
  int level = 0, game = 0;
  for (const Earned& e : got) (e.text.find("in one match") != std::string::npos ? level : game)++;
  EXPECT_EQ(level, 3);
  EXPECT_EQ(game, 5);
  EXPECT_EQ(d.LevelAchStatus[1], 2);
  EXPECT_EQ(d.GameAchStatus[1], 4);
  EXPECT_EQ(d.AchievementsCount[1], 600);
  EXPECT_EQ(got.back().text, "Catch 300 players");
  EXPECT_EQ(got.back().coins, 5000);
}

// A lifetime count at the end of int stays there; it neither wraps negative nor earns a step again.
TEST(Achievements, ACountAtItsLimitHoldsThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  for (const int before : {kMax - 1, kMax}) {
    SCOPED_TRACE(before);
    game::PlayerDetails d = FreshRecord();
    d.AchievementsCount[0] = before;
    d.GameAchStatus[0] = 4;
    int counter = kMax;
    const game::AchievementSlides s = game::AdvanceAchievement(d, counter, 0, "Survive ", " s", kTables);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(d.AchievementsCount[0], kMax);
    EXPECT_EQ(counter, kMax);
  }
}

TEST(Achievements, DamagedRecordsCountNothingOrStartAfresh) {
  game::PlayerDetails shortRecord;  // arrays missing
  int counter = 0;
  EXPECT_EQ(game::AdvanceAchievement(shortRecord, counter, 1, "Catch ", " players", kTables).count, 0);
  EXPECT_EQ(counter, 0);
  game::PlayerDetails d = FreshRecord();
  EXPECT_EQ(game::AdvanceAchievement(d, counter, 7, "x", "y", kTables).count, 0);  // no such kind
  d.LevelAchStatus[1] = -9;  // below "none": treated as none earned
  counter = 4;
  const game::AchievementSlides s = game::AdvanceAchievement(d, counter, 1, "Catch ", " players", kTables);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.slide[0].coins, 500);
  EXPECT_EQ(d.LevelAchStatus[1], 0);
}

}  // namespace
