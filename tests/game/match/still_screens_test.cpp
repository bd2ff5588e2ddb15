// A match's screens that nothing moves cost no drawing in a live window: a paused match (its water
// held too) and the defeat menu or the board once the end has settled; a resumed match draws again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "game/match/level_organizer.h"
#include "game/player/player_script.h"
#include "tests/common/game_scene.h"
#include "tests/common/live_drawing.h"

namespace {

using game::LevelOrganizer;

class StillScreens : public ::testing::Test {
 protected:
  // Frames drawn in `seconds` of frames, each drawn as a live window would.
  int Drawn(float seconds) {
    return live_.Drawn(Frames(seconds), [this] { g_.Frames(1); });
  }
  int Frames(float seconds) const { return static_cast<int>(seconds / g_.Frame() + 0.5f); }
  bool WaterInView() {
    const auto& instances = render_.BuildFrame().instances;
    return std::any_of(instances.begin(), instances.end(), [](const engine::DrawInstance& i) {
      return std::lround(i.surface.x) == static_cast<long>(engine::Surface::Water);
    });
  }

  engine::ScratchDataDir dir_;
  tagfield_test::GameScene g_{dir_, tagfield_test::GameSceneSetup{}.Frame(1.0f / 30).Seed(4)};
  engine::RenderSystem& render_ = *engine::RenderSystem::Find(g_.Engine());
  tagfield_test::LiveDrawing live_{render_};
};

TEST_F(StillScreens, APausedMatchAndTheEndDrawNothingOnceSettled) {
  g_.LoadLevel(3);  // its map has a river
  LevelOrganizer& org = *LevelOrganizer::LevOrgScript.Get();
  org.StartTheGame();
  EXPECT_GT(Drawn(6.0f), Frames(5.0f)) << "a running match draws";
  ASSERT_STREQ(org.MatchPhase(), "running");
  ASSERT_TRUE(WaterInView());

  org.SetGameStatus(true);
  Drawn(1.5f);  // the agents brake to a stop
  EXPECT_EQ(Drawn(2.0f), 0) << "a paused match, water and all, stands still";
  org.SetGameStatus(false);
  EXPECT_GE(Drawn(1.0f), Frames(1.0f) - 1) << "and moves again when resumed";

  org.PlayerCaught();  // the next check ends the match
  Drawn(1.1f);
  ASSERT_TRUE(org.GameOver);
  EXPECT_GT(Drawn(4.5f), 0) << "the end poses play";
  Drawn(1.0f);
  ASSERT_TRUE(org.EndSettledAt());
  EXPECT_EQ(Drawn(3.0f), 0) << "behind the defeat menu or the board the level stands still";
}

// A paused player stands still however it was left: turned off the world's axes, where its resting
// physics pose wanders in the last bits every step, or stopped by a wall, which leaves it the motion
// of the shove out; at a phone's frame rate and at a slow machine's (several physics steps a frame).
TEST(PausedMatch, ASteeredPlayerPausedByTheButtonDrawsNothingAtAnyFrameRate) {
  struct Case {
    float frame;
    engine::Vec2 drag;  // pixels from the screen's middle
  };
  // Two drags whose resting angle wanders (most angles come to rest exactly), one into a wall.
  for (const Case c : {Case{1.0f / 60, {300, 80}}, Case{0.1f, {300, 80}}, Case{1.0f / 60, {-120, -200}}}) {
    SCOPED_TRACE(testing::Message() << c.frame << " s frames, drag " << c.drag.x << ", " << c.drag.y);
    const float frame = c.frame;
    engine::ScratchDataDir dir;
    tagfield_test::GameScene g{dir, tagfield_test::GameSceneSetup{}.Frame(frame).Seed(4)};
    engine::RenderSystem& render = *engine::RenderSystem::Find(g.Engine());
    tagfield_test::LiveDrawing live{render};
    g.LoadLevel(1);
    if (g.IsShown("TouchControlButt")) g.Tap("TouchControlButt");
    g.Tap("PlayButt");
    g.Seconds(5.0f);
    const LevelOrganizer& org = *LevelOrganizer::LevOrgScript.Get();
    ASSERT_STREQ(org.MatchPhase(), "running");
    const engine::Vec2 from = render.ScreenSize() * 0.5f;
    engine::Vec2 at = from;
    g.Input().Push({engine::TouchEventKind::Down, 7, at});
    const int steps = static_cast<int>(1.5f / frame);
    for (int i = 1; i <= steps; ++i) {
      at = from + c.drag * (static_cast<float>(i) / static_cast<float>(steps));
      g.Input().Push({engine::TouchEventKind::Move, 7, at});
      g.Frames(1);
    }
    g.Input().Push({engine::TouchEventKind::Up, 7, at});
    g.Seconds(0.6f);
    const engine::Quat turned = org.PlayerScript.Get()->GetObject().GetTransform().Rotation();
    ASSERT_LT(std::abs(turned.w), 0.999f) << "the player turned";

    g.Tap("PauseButton", 0.0f);
    const auto drawn = [&](float seconds) {
      return live.Drawn(static_cast<int>(seconds / frame + 0.5f), [&g] { g.Frames(1); });
    };
    drawn(1.0f);  // the agents brake to a stop
    ASSERT_STREQ(org.MatchPhase(), "paused");
    EXPECT_EQ(drawn(2.0f), 0);
  }
}

}  // namespace
