// The coins panel and the house advert in the real game: opened from the main menu's coins button,
// each answer of the advert service, the cooldown over the watch button, and a screen that takes every
// touch while the advert plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_manager6.h"
#include "game/ads/ads_time_count6.h"
#include "game/ads/coins_menu6.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/panels/advert_parts.h"
#include "game/progress/save_load_data.h"
#include "game/progress/score_board_menu.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

engine::LocalAdvertSettings AdvertsAnswering(engine::AdvertMode mode) {
  engine::LocalAdvertSettings adverts;
  adverts.mode = mode;
  adverts.placements = {game::kRewardedPlacement};
  return adverts;
}

class Game : public tagfield_test::GameScene {
 public:
  Game(const engine::ScratchDataDir& dir, engine::AdvertMode mode)
      : GameScene(dir, tagfield_test::GameSceneSetup().Adverts(AdvertsAnswering(mode))) {
    Prefs().SetString(game::kPrefPlayerName, "Ana");
    Engine().Scenes().LoadScene("MainMenu");
    Engine().EndFrameNow();
    Seconds(1.5f);  // the service loads its first advert
  }
  // The first active object of that name in the persistent or the active scene.
  engine::Object* Shown(const std::string& name) { return ShownInAnyScene(name); }
  bool IsShown(const std::string& name) { return Shown(name) != nullptr; }
  // Down one frame, up the next, through the camera that draws it (the advert's or the scene's).
  void Tap(const std::string& name, float thenSeconds = 0.6f) {
    engine::Object* o = Shown(name);
    ASSERT_NE(o, nullptr) << name;
    engine::Object* advertCam = Shown("AdvertCamera");
    const engine::Camera* cam =
        advertCam && o->Layer() == advertCam->Layer() ? advertCam->GetComponent<engine::Camera>() : nullptr;
    TapAt(ScreenPointOf(*o, cam), thenSeconds, 4);
  }
  void LoadLevel(int level) {
    Prefs().SetInt(game::kPrefLevelSettingsSeq, level);
    Engine().Scenes().LoadScene(game::MapOfLevel(level));
    Engine().EndFrameNow();
    Seconds(0.1f);
  }
  int Coins() { return game::SaveLoadData::SaveLoadDataScript->DataToFromDisk.PlayerCoins; }
  std::string TextOf(const std::string& name) {
    return Shown(name)->GetComponent<engine::TextMesh>()->Text();
  }
};

TEST(CoinsPanel, EveryAnswerOfTheServiceLeavesAPlayableGame) {
  enum class Do { kWatch, kSkip, kNothing };
  struct Case {
    const char* what;
    engine::AdvertMode mode;
    Do then;
    int paid;
    bool cooldown;
    const char* note;  // the start of what the panel then says
  };
  const Case cases[] = {
      {"watched to the end", engine::AdvertMode::kOk, Do::kWatch, 500, true, "Thanks for watching"},
      {"skipped", engine::AdvertMode::kOk, Do::kSkip, 0, false, "Advert skipped:\nno coins"},
      {"failed mid-way", engine::AdvertMode::kFail, Do::kNothing, 0, false,
       "The advert did not play:\nno coins"},
      {"no adverts", engine::AdvertMode::kNone, Do::kNothing, 0, false, "No advert to show right now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScratchDataDir dir;
    Game g(dir, c.mode);
    const int before = g.Coins();
    g.Tap("CoinsMenuButton", 0.1f);
    ASSERT_TRUE(g.IsShown("CoinsMenu6"));
    g.Tap("WatchAdButt", 0.6f);
    EXPECT_EQ(g.IsShown("AdvertView"), c.mode != engine::AdvertMode::kNone);
    if (c.then == Do::kSkip) {
      EXPECT_FALSE(g.IsShown("SkipAdvertButt")) << "no skip in the first 5 s";
      g.Seconds(5.0f);
      g.Tap("SkipAdvertButt", 0.1f);
    } else if (c.then == Do::kWatch) {
      // A touch on the main menu's play button behind the advert presses nothing.
      g.Tap("PlayButt", 0.1f);
      g.Seconds(15.0f);
      EXPECT_EQ(g.Coins() - before, 500) << "paid when the advert ends";
      g.Tap("CloseAdvertButt", 0.1f);
    } else {
      g.Seconds(15.0f);
    }
    EXPECT_FALSE(g.IsShown("AdvertView"));
    EXPECT_TRUE(g.IsShown("MainMenu")) << "still at the main menu";
    EXPECT_EQ(g.Coins() - before, c.paid);
    EXPECT_EQ(g.TextOf("TotalCoinsText"), std::to_string(g.Coins()));
    EXPECT_EQ(g.IsShown("WatchAdButtTimer"), c.cooldown);
    EXPECT_EQ(g.TextOf("AdvertNote").rfind(c.note, 0), 0u) << g.TextOf("AdvertNote");
    if (!c.cooldown) continue;
    EXPECT_EQ(g.TextOf("TimerText").substr(0, 5), "02 : ") << g.TextOf("TimerText");
    g.Seconds(1.5f);  // ready again, but the countdown stands in front of the button
    g.Tap("WatchAdButt");
    EXPECT_FALSE(g.IsShown("AdvertView"));
    g.Tap("CloseButt");
    EXPECT_FALSE(g.IsShown("CoinsMenu6"));
    g.Tap("CoinsMenuButton", 0.1f);
    EXPECT_TRUE(g.IsShown("WatchAdButtTimer")) << "reopened during the cooldown";
  }
}

// A second services object (a main menu that did not check) destroys itself: its controller, cooldown
// and panel take no one-instance reference and hear nothing from the service.
TEST(CoinsPanel, ADuplicateServicesObjectNeverTakesOver) {
  engine::ScratchDataDir dir;
  Game g(dir, engine::AdvertMode::kOk);
  g.Tap("CoinsMenuButton", 0.1f);  // the panel wakes when first opened
  g.Tap("CloseButt");
  game::AdsManager6* ads = game::AdsManager6::AdvertisementScript.Get();
  game::CoinsMenu6* panel = game::CoinsMenu6::CoinsMenuScript.Get();
  game::AdsTimeCount6* timer = game::AdsTimeCount6::AdsTimeCountScript.Get();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(timer, nullptr);
  g.Engine().Scenes().ActiveScene()->Instantiate(
      [](engine::Scene& s) -> engine::Object& { return game::GameServicesTemplate(s, {}); });
  g.Seconds(0.1f);
  EXPECT_EQ(game::AdsManager6::AdvertisementScript.Get(), ads);
  EXPECT_EQ(game::CoinsMenu6::CoinsMenuScript.Get(), panel);
  EXPECT_EQ(game::AdsTimeCount6::AdsTimeCountScript.Get(), timer);
  const int before = g.Coins();
  g.Tap("CoinsMenuButton", 0.1f);
  g.Tap("WatchAdButt", 16.0f);
  g.Tap("CloseAdvertButt", 0.1f);
  EXPECT_EQ(g.Coins() - before, 500) << "paid once, by the live controller";
}

// A small win offers the double reward; the button goes only when an advert was asked for, a
// watched advert pays the match total once more, with no cooldown, and one that could not be shown
// or did not play says so under the button.
TEST(DoubleReward, TheResultsBoardsAdvertPaysTheMatchAgain) {
  struct Case {
    engine::AdvertMode mode;
    bool buttonStays;
    int paidAgain;
    const char* note;  // under the button; "" none
  };
  for (const Case c :
       {Case{engine::AdvertMode::kOk, false, 300, ""},
        Case{engine::AdvertMode::kNone, true, 0, "No advert to show right now.\nTry again later."},
        Case{engine::AdvertMode::kFail, false, 0, "The advert did not play:\nno coins this time."}}) {
    SCOPED_TRACE(engine::ToString(c.mode));
    engine::ScratchDataDir dir;
    Game g(dir, c.mode);
    g.LoadLevel(2);
    g.Seconds(1.5f);
    game::ScoreBoardMenu* board = game::ScoreBoardMenu::ScoreBoardScript.Get();
    ASSERT_NE(board, nullptr);
    const int before = g.Coins();
    board->ShowPlayerScore(300);
    board->ScoreBoard->SetActive(true);
    g.Seconds(0.1f);
    ASSERT_EQ(g.Coins(), before + 300);
    g.Tap("DoubleRewardButt", 0.6f);
    g.Seconds(16.0f);
    if (g.IsShown("CloseAdvertButt")) g.Tap("CloseAdvertButt", 0.1f);
    EXPECT_EQ(g.IsShown("DoubleRewardButt"), c.buttonStays);
    EXPECT_EQ(g.Coins(), before + 300 + c.paidAgain);
    EXPECT_EQ(g.IsShown("DoubleRewardEffect"), c.paidAgain > 0);
    const engine::Object* note = g.Shown("DoubleRewardNote");
    EXPECT_EQ(note ? note->GetComponent<engine::TextMesh>()->Text() : "", c.note);
    EXPECT_FALSE(game::AdsTimeCount6::AdsTimeCountScript->TimerIsActive)
        << "the board's advert has no cooldown";
  }
}

}  // namespace
