// The main menu left alone: its backdrop's chase plays for a while, then comes to rest and the menu
// draws nothing (figures, their poses and the water all held); any input sets it going and drawing
// again, and it comes to rest once more.
#include "game/looks/backdrop_rest.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animator.h"
#include "engine/render/render_system.h"
#include "game/base/pref_keys.h"
#include "game/looks/circling_figure.h"
#include "tests/common/game_scene.h"
#include "tests/common/live_drawing.h"

namespace {

class MenuAtRest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.Prefs().SetString(game::kPrefPlayerName, "Ana");  // no name panel over the menu
    g_.Load("MainMenu");
    rest_ = g_.Get("Figures").GetComponent<game::BackdropRest>();
    ASSERT_NE(rest_, nullptr);
    ASSERT_EQ(rest_->Figures.size(), 5u);
    rest_->PlayFor = 2.0f;  // the rule, not the length of the show
  }
  // Frames drawn in `seconds` of frames, each drawn as a live window would.
  int Drawn(float seconds) {
    return live_.Drawn(Frames(seconds), [this] { g_.Frames(1); });
  }
  int Frames(float seconds) const { return static_cast<int>(seconds / g_.Frame() + 0.5f); }
  engine::Vec3 FigureAt(int i) {
    return rest_->Figures[static_cast<std::size_t>(i)].circling->GetTransform().Position();
  }

  engine::ScratchDataDir dir_;
  tagfield_test::GameScene g_{dir_, tagfield_test::GameSceneSetup{}.Frame(1.0f / 30)};
  engine::RenderSystem& render_ = *engine::RenderSystem::Find(g_.Engine());
  tagfield_test::LiveDrawing live_{render_};
  game::BackdropRest* rest_ = nullptr;
};

TEST_F(MenuAtRest, SettlesAndDrawsNothingUntilInputWakesIt) {
  EXPECT_EQ(Drawn(1.5f), Frames(1.5f)) << "the chase plays when the menu opens";
  EXPECT_FALSE(rest_->Resting());
  Drawn(2.5f);  // the chase's time runs out and the figures slow to a stand
  ASSERT_TRUE(rest_->Resting());
  EXPECT_TRUE(render_.SurfaceTimeHeld());
  const engine::Vec3 standing = FigureAt(0);
  EXPECT_EQ(Drawn(3.0f), 0) << "a menu at rest draws nothing";
  EXPECT_EQ(FigureAt(0), standing);
  for (const auto& f : rest_->Figures) EXPECT_TRUE(f.animator->held);

  using Input = engine::InputSystem;
  const std::pair<const char*, std::function<void(Input&)>> wakers[] = {
      {"a tap on nothing",
       [](Input& in) {
         in.Push({engine::TouchEventKind::Down, 2, {3, 3}});
         in.Push({engine::TouchEventKind::Up, 2, {3, 3}});
       }},
      {"a key",
       [](Input& in) {
         in.PushKey(engine::Key::A, true);
         in.PushKey(engine::Key::A, false);
       }},
      {"a wheel turn",
       [](Input& in) {
         in.PushWheel({{640, 360}, 1.0f});
       }},
      {"a controller",
       [](Input& in) {
         in.SetController(1, {{0.7f, 0.0f}});
       }},
  };
  for (const auto& [what, wake] : wakers) {
    SCOPED_TRACE(what);
    wake(g_.Input());
    const int drawn = Drawn(1.0f);
    EXPECT_FALSE(rest_->Resting());
    EXPECT_FALSE(render_.SurfaceTimeHeld());
    EXPECT_GE(drawn, Frames(1.0f) - 1) << "the figures set off again at once";
    EXPECT_NE(FigureAt(0), standing);
    for (const auto& f : rest_->Figures) EXPECT_EQ(f.animator->CurrentStateName(), "Run");
    Drawn(3.5f);
    EXPECT_TRUE(rest_->Resting()) << "and come to rest again";
    EXPECT_EQ(Drawn(1.0f), 0);
  }
}

// The hold belongs to the menu: a scene opened from a menu at rest moves its water again.
TEST_F(MenuAtRest, LeavingTheMenuReleasesTheHold) {
  Drawn(5.0f);
  ASSERT_TRUE(render_.SurfaceTimeHeld());
  g_.Load("MainMenu");
  EXPECT_FALSE(render_.SurfaceTimeHeld());
}

}  // namespace
