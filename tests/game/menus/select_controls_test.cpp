// The control selection in the real level scenes (shown before level 1 only: the choice reaches the
// player and the preferences together, quick second presses are ignored, it lasts across a restart),
// and the player on a real level.
#include "game/menus/select_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/player/player_script.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

// A level with input and drawing only: the control choice needs neither sound nor adverts.
class Level : public tagfield_test::GameScene {
 public:
  Level(const engine::ScratchDataDir& dir, int level)
      : GameScene(dir, tagfield_test::GameSceneSetup().NoAudio().NoPlatformServices()) {
    Prefs().SetInt(game::kPrefLevelSettingsSeq, level);
    Engine().Scenes().LoadScene(game::MapOfLevel(level));
    Engine().EndFrameNow();
    Frames(1);
  }
  engine::Object* Find(const char* name) { return Active().Find(name); }
  game::PlayerScript& Player() const { return *game::LevelOrganizer::LevOrgScript->PlayerScript; }
  // Where the object is, shown or not.
  void Tap(const char* name) { TapAt(ScreenPointOf(*Find(name)), Frame()); }  // and one frame after
};

TEST(SelectControls, TheChoiceIsStoredAndAppliedTogetherAndLastsAcrossARestart) {
  engine::ScratchDataDir dir;
  ASSERT_TRUE(dir.Ok());
  {
    Level level(dir, 1);
    engine::Object* panel = level.Find("SelectControlsMenu");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(level.Player().UsingJoyStick);
    level.Tap("JoyStickControlButt");
    level.Tap("TouchControlButt");  // within the press delay: ignored
    EXPECT_FALSE(level.Player().UsingJoyStick);
    EXPECT_FALSE(level.Prefs().HasKey(game::kPrefPlayerControl));
    level.Frames(25);
    EXPECT_TRUE(level.Player().UsingJoyStick);
    EXPECT_EQ(game::ReadPlayerControl(level.Prefs()), 1);
    EXPECT_FALSE(panel->ActiveSelf());
  }
  // A restart on a later level: no panel, the stored choice applies.
  Level later(dir, 2);
  EXPECT_FALSE(later.Find("SelectControlsMenu")->ActiveSelf());
  EXPECT_TRUE(later.Player().UsingJoyStick);
}

TEST(SelectControls, AnUnknownStoredControlKeepsTheTemplatesType) {
  engine::ScratchDataDir dir;
  ASSERT_TRUE(dir.Ok());
  {
    engine::Prefs prefs = engine::Prefs::Load(dir.Path() + "/" + engine::Persistence::kPrefsFileName);
    prefs.SetInt(game::kPrefPlayerControl, 7);
    ASSERT_TRUE(prefs.Save().ok);
  }
  Level level(dir, 2);
  EXPECT_FALSE(level.Player().UsingJoyStick);
}

}  // namespace

namespace {

TEST(PlayerOnALevel, TheFieldsFenceStopsThePlayer) {
  engine::ScratchDataDir dir;
  ASSERT_TRUE(dir.Ok());
  Level level(dir, 1);
  game::PlayerScript& player = level.Player();
  player.StartTheGame();
  // Straight at the field's west edge (x = -40 on map 1), from wherever the player stands.
  player.GetTransform().SetRotation(engine::LookRotation({-1, 0, 0}));
  player.Direction = {-1, 0, 0};
  player.TouchID = 0;
  player.SetAnimAccordingly();
  level.Frames(2000);  // 40 s at 3 units a second: far beyond the edge if nothing stopped it
  EXPECT_GE(player.GetTransform().Position().x, -40.0f + 0.5f - 0.05f);
  EXPECT_LT(player.GetTransform().Position().x, -38.0f);
}

}  // namespace

namespace {

TEST(PlayerOnALevel, ThePlayButtonStartsThePlayerOnceAfterTheCountdown) {
  engine::ScratchDataDir dir;
  ASSERT_TRUE(dir.Ok());
  Level level(dir, 2);
  ASSERT_TRUE(level.Find("StartMenu")->ActiveSelf());
  level.Tap("PlayButt");
  level.Tap("PlayButt");  // a second quick press starts nothing more
  level.Frames(25);       // the press delay
  EXPECT_FALSE(level.Find("StartMenu")->ActiveSelf());
  EXPECT_TRUE(level.Player().GameOver);
  level.Frames(195);  // 3.9 s of the 4 s countdown
  EXPECT_TRUE(level.Player().GameOver);
  level.Frames(10);
  EXPECT_FALSE(level.Player().GameOver);
  EXPECT_TRUE(level.Find("TouchToStartInfo")->ActiveSelf());
}

// PLAY pressed without a choice: while the panel is up the stored choice wears the mark; the match's
// start closes the panel and the stored choice applies. A press still in its delay at the start
// is applied then.
TEST(SelectControls, TheStoredChoiceIsShownAndThePanelClosesWhenTheMatchStarts) {
  struct Case {
    const char* name;
    int stored;            // -1: nothing stored
    float pressAt;         // seconds after PLAY, or < 0 for no press
    const char* pressed;   // button pressed then
    bool joystickAtStart;  // the control that applies
  };
  const Case cases[] = {
      {"nothing stored", -1, -1, "", false},
      {"joystick stored", 1, -1, "", true},
      {"touch pressed just before the start", 1, 4.2f, "TouchControlButt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScratchDataDir dir;
    ASSERT_TRUE(dir.Ok());
    if (c.stored >= 0) {
      engine::Engine e;
      engine::AddPersistence(e, *dir.GetStorage()).GetPrefs().SetInt(game::kPrefPlayerControl, c.stored);
      engine::Persistence::Find(e)->GetPrefs().Save();
    }
    Level level(dir, 1);
    engine::Object* panel = level.Find("SelectControlsMenu");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    auto marked = [&](const char* button) {
      return level.Find(button)->GetTransform().Find("ChosenMark")->GetObject().ActiveSelf();
    };
    EXPECT_EQ(marked("JoyStickControlButt"), c.stored == 1);
    EXPECT_EQ(marked("TouchControlButt"), c.stored != 1);
    level.Tap("PlayButt");
    if (c.pressAt >= 0) {
      level.Frames(static_cast<int>(c.pressAt / level.Frame()));
      ASSERT_STREQ(game::LevelOrganizer::LevOrgScript->MatchPhase(), "countdown");
      level.Tap(c.pressed);
      EXPECT_TRUE(marked(c.pressed)) << "the pressed choice takes the mark at once";
    }
    for (int i = 0;
         i < 300 && std::string_view(game::LevelOrganizer::LevOrgScript->MatchPhase()) != "running"; ++i)
      level.Frames(1);
    ASSERT_STREQ(game::LevelOrganizer::LevOrgScript->MatchPhase(), "running");
    level.Frames(2);
    EXPECT_FALSE(panel->ActiveSelf()) << "closed with the match's start";
    EXPECT_EQ(level.Player().UsingJoyStick, c.joystickAtStart);
  }
}

}  // namespace
