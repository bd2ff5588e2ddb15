// Obstructions, enemy areas and gifts in the real level scenes: gathered at creation, switched with
// the start, pause (held where they stand) and end of the match, and the gifts placed on distinct route
// points and brought back at the next placement.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "game/agents/enemy_area.h"
#include "game/agents/enemy_script.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/match/level_summary.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

using game::LevelOrganizer;

// Each load uses the same second argument, 5, so the random placement repeats from run to run and
// a failure can be reproduced. The returned reference belongs to the scene just loaded, so a test
// that loads several levels must fetch it afresh each time.
class Hazards : public tagfield_test::BareLevelTest {
 protected:
  LevelOrganizer& Load(int level) {
    LoadLevelScene(level, 5);
    return *LevelOrganizer::LevOrgScript.Get();
  }
};

// Everything the organizer switches, read at once.
struct Switched {
  int clipsPlaying = 0, soundsPlaying = 0, enemiesPaused = 0, enemiesStarted = 0;
};

// Adds up booleans as 0 or 1, so each count can be compared directly with the number of clips,
// sounds or enemies in the level.
Switched Read(const LevelOrganizer& org) {
  Switched s;
  // A held clip may still report that it is playing, so a clip counts here when it plays and is
  // not held.
  for (const auto& a : org.AllObstructionsAnims) s.clipsPlaying += a->IsPlaying() && !a->held;
  for (const auto& a : org.AllObstructionsSounds) s.soundsPlaying += a->IsPlaying();
  for (const auto& area : org.AllEnemyAreaScripts)
    for (const auto& e : area->AllEnemiesScripts) {
      s.enemiesPaused += e->GamePaused;
      s.enemiesStarted += e->Started();
    }
  return s;
}

using Poses = std::vector<std::pair<engine::Vec3, engine::Quat>>;

// Walks the hierarchy depth first, parent before children. Two lists taken from an unchanged
// hierarchy therefore line up entry by entry and can be compared whole.
void AddPoses(const engine::Transform& t, Poses& out) {
  out.emplace_back(t.Position(), t.Rotation());
  for (const engine::Transform* c : t.Children()) AddPoses(*c, out);
}

// Where every part of every obstruction stands.
Poses ObstructionPoses(const LevelOrganizer& org) {
  Poses all;
  for (const auto& a : org.AllObstructionsAnims) AddPoses(a->GetObject().GetTransform(), all);
  return all;
}

struct LevelCase {
  int level;
  bool obstructions, enemies;
};

// Takes one match per level through its whole life: set-up, countdown, running, pause, resume,
// end. Each stage starts from the state the previous one left, so the order of the blocks matters.
TEST_F(Hazards, SwitchedOnAtTheStartOffWhilePausedAndForGoodAtTheEnd) {
  // One level on each hazard map, and one without hazards.
  const LevelCase cases[] = {{2, true, false}, {3, false, true},  {12, true, false},
                             {9, false, true}, {10, true, false}, {18, false, true},
                             {22, true, true}, {24, false, true}, {1, false, false}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelOrganizer& org = Load(c.level);
    ASSERT_TRUE(org.SetUpError.empty()) << org.SetUpError;
    // Checks both directions: a level marked without obstructions must have an empty list. Level 1
    // has neither kind, so every count expected below is 0 there.
    ASSERT_EQ(org.AllObstructionsAnims.empty(), !c.obstructions);
    ASSERT_EQ(org.AllObstructionsSounds.size(), org.AllObstructionsAnims.size());
    ASSERT_EQ(org.AllEnemyAreaScripts.empty(), !c.enemies);
    int enemies = 0;
    for (const auto& a : org.AllObstructionsAnims) ASSERT_TRUE(a);
    for (const auto& a : org.AllObstructionsSounds) ASSERT_TRUE(a);
    for (const auto& area : org.AllEnemyAreaScripts) {
      ASSERT_TRUE(area);
      EXPECT_GT(area->TotalRoutePoints, 0);
      enemies += static_cast<int>(area->AllEnemiesScripts.size());
    }
    const int clips = static_cast<int>(org.AllObstructionsAnims.size());

    Switched s = Read(org);
    // None of the three counts can be negative, so a sum of 0 means that each one is 0.
    EXPECT_EQ(s.clipsPlaying + s.soundsPlaying + s.enemiesStarted, 0);
    org.StartTheGame();
    // The countdown takes 4 s; the extra 0.1 s lets the switching on happen before the counts are
    // read.
    Seconds(4.1f);
    s = Read(org);
    EXPECT_EQ(s.clipsPlaying, clips);
    EXPECT_EQ(s.soundsPlaying, clips);
    EXPECT_EQ(s.enemiesStarted, enemies);
    EXPECT_EQ(s.enemiesPaused, 0);

    Seconds(0.7f);
    // A pause holds each obstruction where it stands, and the resume goes on from there.
    std::vector<double> clipTimes;
    for (const auto& a : org.AllObstructionsAnims) clipTimes.push_back(a->Time());
    const auto poses = ObstructionPoses(org);
    org.SetGameStatus(true);
    Seconds(1.0f);
    s = Read(org);
    EXPECT_EQ(s.clipsPlaying + s.soundsPlaying, 0);
    EXPECT_EQ(s.enemiesPaused, enemies);
    // Compared exactly, without a tolerance: a pause that let a clip advance by a single frame
    // would fail here.
    for (std::size_t i = 0; i < clipTimes.size(); ++i)
      EXPECT_EQ(org.AllObstructionsAnims[i]->Time(), clipTimes[i]);
    EXPECT_EQ(ObstructionPoses(org), poses);
    org.SetGameStatus(false);
    s = Read(org);
    EXPECT_EQ(s.clipsPlaying, clips);
    EXPECT_EQ(s.soundsPlaying, clips);
    EXPECT_EQ(s.enemiesPaused, 0);
    Seconds(0.1f);
    // The lower bound shows that the clip runs again. The upper bound shows that it did not catch
    // up: a clip at normal speed that made up for the 1 s pause would be about 1.1 s ahead, not
    // 0.1 s.
    for (std::size_t i = 0; i < clipTimes.size(); ++i) {
      EXPECT_GT(org.AllObstructionsAnims[i]->Time(), clipTimes[i]);
      EXPECT_LT(org.AllObstructionsAnims[i]->Time(), clipTimes[i] + 0.2);
    }

    org.PlayerCaught();  // the next check ends the match
    // The match is decided by a check made once per second, so 1.1 s is sure to contain one.
    Seconds(1.1f);
    ASSERT_TRUE(org.GameOver);
    s = Read(org);
    EXPECT_EQ(s.clipsPlaying + s.soundsPlaying, 0);
    EXPECT_EQ(s.enemiesPaused, enemies);
    org.SetGameStatus(false);  // the pause menu after the end changes nothing
    EXPECT_EQ(Read(org).clipsPlaying, 0);
    // Agents brake rather than stop dead, so they get 3 s before their speed must be exactly 0.
    Seconds(3);
    for (const auto& area : org.AllEnemyAreaScripts)
      for (const auto& e : area->AllEnemiesScripts) EXPECT_EQ(e->ThisAgent->Speed(), 0);
  }
}

TEST_F(Hazards, GiftsTakeDistinctRoutePointsAndComeBackAtTheNextPlacement) {
  LevelOrganizer& org = Load(2);
  // Points are keyed by x and z, leaving the height out. The lookup needs exact floats, so a gift
  // must stand at precisely the coordinates of a route point.
  std::set<std::pair<float, float>> routes;
  for (const engine::Vec3& p : org.RoutePointsPos) routes.insert({p.x, p.z});
  org.StartTheGame();
  Seconds(4.1f);
  auto placement = [&] {
    std::set<std::pair<float, float>> at;
    for (int i = 0; i < org.HowManyGifts; ++i) {
      const engine::Object& gift = *org.InGameGifts[static_cast<std::size_t>(i)];
      const engine::Vec3 p = gift.GetTransform().Position();
      EXPECT_TRUE(routes.count({p.x, p.z})) << "gift " << i << " off the route points";
      at.insert({p.x, p.z});
    }
    // The set drops duplicates, so two gifts on one point would leave it one entry short.
    EXPECT_EQ(at.size(), static_cast<std::size_t>(org.HowManyGifts));  // no two share a place
    return at;
  };
  const auto first = placement();
  // The reference is kept across the next placement, so the test shows that this same object is
  // switched on again.
  engine::Object& taken = *org.InGameGifts[0];
  taken.SetActive(false);  // picked up
  // Stops short of the next placement, where the gift must still be gone; the 1.1 s that follow
  // carry the clock past it.
  Seconds(org.GiftsInterval - 1);
  EXPECT_FALSE(taken.ActiveSelf());
  Seconds(1.1f);
  EXPECT_TRUE(taken.ActiveSelf());
  const auto second = placement();
  // The sets ignore which gift stands where, so they differ only if the chosen points differ. A
  // draw could repeat a set by chance, hence the fixed seed.
  EXPECT_NE(first, second);  // fresh places (seed 5)
}

}  // namespace
