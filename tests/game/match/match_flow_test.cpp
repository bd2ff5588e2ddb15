// The match flow in the real level scenes: the start, the once-per-second check that decides a
// match in each mode, pause and resume, the last-runner message, and the timer's text.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/match/match_timer.h"
#include "game/player/player_script.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

using game::LevelOrganizer;

TEST(MatchTimer, TextOfTheTime) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{90.5f, "01 : 30"}, {60.0f, "01 : 00"},  {59.99f, "00 : 59"}, {0.0f, "00 : 00"},
                        {-0.5f, "00 : 00"}, {-75.0f, "00 : 00"}, {754.0f, "12 : 34"}};
  for (const Case& c : cases) EXPECT_EQ(game::FormatTimerText(c.seconds), c.text) << c.seconds;
}

class MatchFlow : public tagfield_test::BareLevelTest {
 protected:
  LevelOrganizer& Load(int level) {
    LoadLevelScene(level, 3);
    Frames(1);
    return *LevelOrganizer::LevOrgScript.Get();
  }
  // The play button's call, then the 4 s countdown and one frame for the first check.
  void Start(LevelOrganizer& org) {
    org.StartTheGame();
    Seconds(4.0f);
    Frames(1);
  }
};

TEST_F(MatchFlow, EachModeEndsByItsRulesForThePlayersSide) {
  enum class End { Timer, NoRunnerLeft, ObjectsSecured };
  struct Case {
    int level;  // 1 NormalRunner, 2 NormalChaser, 3 AreaSecure, 4 TeamSurvive, 5 FlagCapture
    End end;
    const char* phase;  // the player's result
  };
  const Case cases[] = {
      {1, End::Timer, "won"},         {1, End::NoRunnerLeft, "lost"},  {2, End::Timer, "lost"},
      {2, End::NoRunnerLeft, "won"},  {3, End::ObjectsSecured, "won"}, {3, End::NoRunnerLeft, "lost"},
      {4, End::Timer, "won"},         {4, End::NoRunnerLeft, "lost"},  {5, End::ObjectsSecured, "won"},
      {5, End::NoRunnerLeft, "lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(static_cast<int>(c.end));
    LevelOrganizer& org = Load(c.level);
    Start(org);
    ASSERT_STREQ(org.MatchPhase(), "running");
    switch (c.end) {
      case End::Timer:
        org.SelectedCountDown = 1;
        break;
      case End::NoRunnerLeft:
        org.RunnersCounter(-org.TotalRunnersLeft);
        break;
      case End::ObjectsSecured:
        org.DisplayCounter(org.SelectedCountDown);
        break;
    }
    Seconds(2.1f);
    EXPECT_STREQ(org.MatchPhase(), c.phase);
    ASSERT_TRUE(org.MatchSeconds());
    EXPECT_TRUE(org.GameOver);
    EXPECT_TRUE(org.PlayerScript->GameOver);
    // The banner of the result, and after a defeat the defeat menu 5 s later.
    const bool won = std::string(c.phase) == "won";
    EXPECT_EQ(org.PlayerVictory->ActiveSelf(), won);
    EXPECT_EQ(org.PlayerDefeat->ActiveSelf(), !won);
    Seconds(5.1f);
    EXPECT_EQ(org.PlayerDefeatMenu->ActiveSelf(), !won);
  }
}

TEST_F(MatchFlow, ASecondPressStartsNothingTwice) {
  LevelOrganizer& org = Load(1);
  const int countdown = org.SelectedCountDown;
  org.StartTheGame();
  Seconds(2.0f);
  org.StartTheGame();  // within the first countdown
  Seconds(2.0f);
  Frames(1);
  ASSERT_STREQ(org.MatchPhase(), "running");
  Seconds(3.0f);
  org.StartTheGame();  // during the match
  Seconds(3.0f);
  // One check at the start and one a second after it: 6 seconds in, 7 checks; a doubled start
  // would have made 14.
  EXPECT_EQ(org.SelectedCountDown, countdown - 7);
}

TEST_F(MatchFlow, APauseLengthensATimedMatchByTheChecksInsideIt) {
  LevelOrganizer& org = Load(1);
  Start(org);
  const int before = org.SelectedCountDown;
  org.SetGameStatus(true);
  EXPECT_STREQ(org.MatchPhase(), "paused");
  EXPECT_TRUE(org.PlayerScript->GamePaused);
  Seconds(3.0f);
  EXPECT_EQ(org.SelectedCountDown, before);
  org.SetGameStatus(false);
  Seconds(2.0f);
  EXPECT_EQ(org.SelectedCountDown, before - 2);
  EXPECT_FALSE(org.PlayerScript->GamePaused);
}

// A paused match stands still behind its panel: once the agents have come to rest (they brake, as
// on any stop), no object of the level moves or turns in two seconds of pause (figures that were
// mid-stride included: level 3 has enemies too), and the figures move again after the resume.
TEST_F(MatchFlow, NothingMovesWhileTheMatchIsPaused) {
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    LevelOrganizer& org = Load(level);
    Start(org);
    Seconds(1.0f);
    org.SetGameStatus(true);
    Seconds(1.0f);
    auto poses = [&] {
      std::vector<std::pair<engine::Vec3, engine::Quat>> all;
      for (const auto& o : org.GetScene().Objects())
        all.emplace_back(o->GetTransform().Position(), o->GetTransform().Rotation());
      return all;
    };
    const auto paused = poses();
    Seconds(2.0f);
    const auto later = poses();
    ASSERT_EQ(later.size(), paused.size());
    int moved = 0;
    for (std::size_t i = 0; i < paused.size(); ++i)
      if (later[i] != paused[i]) {
        ++moved;
        ADD_FAILURE() << org.GetScene().Objects()[i]->Name() << " moved while paused";
        if (moved > 5) break;
      }
    org.SetGameStatus(false);
    Seconds(0.5f);
    const auto resumed = poses();
    EXPECT_NE(resumed, later);
  }
}

TEST_F(MatchFlow, PauseWaitsForTheStartAndIsIgnoredAfterTheEnd) {
  LevelOrganizer& org = Load(1);
  org.StartTheGame();
  org.SetGameStatus(true);  // during the countdown: nothing runs yet
  Seconds(4.0f);
  Frames(1);
  EXPECT_STREQ(org.MatchPhase(), "paused");
  EXPECT_TRUE(org.PlayerScript->GamePaused);
  org.SetGameStatus(false);
  org.RunnersCounter(-org.TotalRunnersLeft);
  Seconds(1.1f);
  ASSERT_STREQ(org.MatchPhase(), "lost");
  // Resuming after the end would restart the player and the agents.
  org.SetGameStatus(true);
  org.SetGameStatus(false);
  EXPECT_STREQ(org.MatchPhase(), "lost");
  EXPECT_TRUE(org.PlayerScript->GameOver);
  EXPECT_FALSE(org.PlayerScript->GamePaused);
}

TEST_F(MatchFlow, TheLastRunnerMessageShowsOnceForThreeSeconds) {
  LevelOrganizer& org = Load(4);
  Start(org);
  Seconds(1.0f);
  org.RunnersCounter(1 - org.TotalRunnersLeft);
  Seconds(1.05f);
  EXPECT_TRUE(org.LastRunnerMsg->ActiveSelf());
  Seconds(3.0f);
  EXPECT_FALSE(org.LastRunnerMsg->ActiveSelf());
  org.RunnersCounter(+1);
  Seconds(1.05f);
  org.RunnersCounter(-1);
  Seconds(1.05f);
  EXPECT_FALSE(org.LastRunnerMsg->ActiveSelf());
}

TEST_F(MatchFlow, CountersFreezeAfterTheEndAndReadRightBeforeTheStart) {
  LevelOrganizer& org = Load(2);
  // Drawn at set-up: the runners still to catch.
  EXPECT_EQ(org.TotalRunnersText->Text(), std::to_string(game::TotRunners[2]));
  Start(org);
  org.RunnersCounter(-org.TotalRunnersLeft);
  org.RunnersCounter(-1);
  EXPECT_EQ(org.TotalRunnersLeft, 0);
  Seconds(1.1f);
  org.RunnersCounter(+3);
  EXPECT_EQ(org.TotalRunnersLeft, 0);
}

}  // namespace
