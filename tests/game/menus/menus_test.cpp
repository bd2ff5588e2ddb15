// The menus in the real scenes: one services object however often the main menu comes back, name
// entry, the main menu's short rays, the modes choice, pause and resume, home, replay and the defeat
// menu after a lost match.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/platform/browser.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/text_entry.h"
#include "engine/platform/text_field.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/menus/input_player_name.h"
#include "game/menus/services_object.h"
#include "game/menus/singleton_script6.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

// A whole game on a scratch data directory, started as the program starts it.
class Game : public tagfield_test::GameScene {
 public:
  // Each case plays the same match whatever ran before it in this process.
  explicit Game(const engine::ScratchDataDir& dir)
      : GameScene(dir, tagfield_test::GameSceneSetup().Seed(1)) {}
  // Down one frame, up the next; then the button's press delay.
  void Tap(const std::string& name, float thenSeconds = 0.6f) {
    ASSERT_TRUE(IsShown(name)) << name;
    TapAt(ScreenPointOf(name), thenSeconds);
  }
  // The back key (Escape, a phone's Back): down one frame, up the next; then `thenSeconds`.
  void Back(float thenSeconds = 0.6f) {
    Input().PushKey(engine::Key::Escape, true);
    Frames(1);
    Input().PushKey(engine::Key::Escape, false);
    Seconds(thenSeconds);
  }
  int ServicesObjects() {
    int n = 0;
    for (engine::Scene* s : {&Engine().Scenes().PersistentScene(), &Active()})
      for (const auto& o : s->Objects())
        if (o->Name() == game::kServicesObjectName && !o->IsDestroyed()) ++n;
    return n;
  }
  game::SaveLoadData& Store() { return *game::SaveLoadData::SaveLoadDataScript; }
};

// A main menu that asks for no name.
void OpenNamedMenu(Game& g) {
  g.Prefs().SetString(game::kPrefPlayerName, "Ana");
  g.Load("MainMenu");
}

TEST(ServicesObject, OneForTheWholeRunAndTheRecordSurvivesTenRoundTrips) {
  engine::ScratchDataDir dir;
  {
    Game g(dir);
    OpenNamedMenu(g);
    ASSERT_NE(game::SaveLoadData::SaveLoadDataScript.Get(), nullptr)
        << "the main menu makes the services object";
    const game::SaveLoadData* first = &g.Store();
    for (int trip = 0; trip < 10; ++trip) {
      SCOPED_TRACE(trip);
      g.Store().DataToFromDisk.PlayerCoins += 7;  // changed in memory only, as other panels do
      g.Tap("PlayButt");
      g.Frames(2);
      EXPECT_NE(g.Active().Name(), "MainMenu");
      g.Load("MainMenu");
      EXPECT_EQ(g.ServicesObjects(), 1);
      EXPECT_EQ(&g.Store(), first);
      EXPECT_EQ(g.Store().DataToFromDisk.PlayerCoins, 500 + 7 * (trip + 1));
    }
    g.Engine().NotifyApplicationQuit();
  }
  Game again(dir);
  OpenNamedMenu(again);
  EXPECT_EQ(again.Store().DataToFromDisk.PlayerCoins, 570) << "the last in-memory coins reached the file";
}

TEST(ServicesObject, ADuplicateRegistersNothingAndSavesNothing) {
  engine::ScratchDataDir dir;
  Game g(dir);
  OpenNamedMenu(g);
  game::SaveLoadData& live = g.Store();
  live.DataToFromDisk.PlayerCoins = 1234;
  live.SavePlayerData();
  live.DataToFromDisk.PlayerCoins = 999;  // newer than the file
  // A second clone of the template, as a main menu that did not check would make.
  g.Active().Instantiate([](engine::Scene& s) -> engine::Object& { return game::ServicesTemplate(s, {}); });
  g.Frames(2);
  EXPECT_EQ(&g.Store(), &live);
  EXPECT_EQ(g.ServicesObjects(), 1);
  g.Load("MainMenu");  // a scene load saves the live record, and only it
  EXPECT_EQ(g.Store().DataToFromDisk.PlayerCoins, 999);
  live.LoadPlayerData();
  EXPECT_EQ(live.DataToFromDisk.PlayerCoins, 999);
}

TEST(InputPlayerName, TheNameIsCleanedBeforeItIsStoredAndShown) {
  struct Case {
    const char* what;
    std::string typed;
    std::string stored;
    bool refused = false;  // the field held characters the font cannot draw: refused with a hint
  };
  const Case cases[] = {
      {"ascii", "Bob", "Bob"},
      {"accents", "José Núñez", "José Núñez"},
      {"emoji the font cannot draw", "Zoë 👩‍👩‍👧🇫🇷", "Zoë", true},
      {"control characters and blanks", "  \tAl\x01 B\x7f  ", "Al B"},
      {"forty characters", std::string(40, 'x'), std::string(16, 'x')},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScratchDataDir dir;
    Game g(dir);
    g.Load("MainMenu");
    ASSERT_TRUE(g.IsShown("InputPlayerName")) << "no stored name: the panel asks for one";
    auto* panel = g.Shown("InputPlayerName")->GetComponent<game::InputPlayerName>();
    // Typed through the keyboard (which drops control characters), or set as a paste would.
    panel->InputPlayerNameText->SetText(c.typed);
    g.Seconds(0.1f);
    EXPECT_EQ(g.IsShown("RefusedHint"), c.refused);
    EXPECT_EQ(g.Shown("CounterText")->GetComponent<engine::TextMesh>()->Text(),
              game::NameCounter(panel->InputPlayerNameText->Text()));
    g.Tap("SubmitButt", 0.1f);
    EXPECT_FALSE(g.IsShown("InputPlayerName"));
    EXPECT_EQ(g.Prefs().GetString(game::kPrefPlayerName, "?"), c.stored);
    EXPECT_EQ(g.Shown("DisplayNameObj")->GetComponent<engine::TextMesh>()->Text(), c.stored);
    g.Load("MainMenu");
    EXPECT_EQ(g.IsShown("InputPlayerName"), c.stored.empty()) << "an empty name asks again next visit";
  }
}

TEST(InputPlayerName, TheKeyboardsEnterSubmitsWhatWasTyped) {
  engine::ScratchDataDir dir;
  Game g(dir);
  g.Load("MainMenu");
  g.Type("Mía\n");
  g.Frames(2);
  EXPECT_EQ(g.Prefs().GetString(game::kPrefPlayerName), "Mía");
  EXPECT_FALSE(g.IsShown("InputPlayerName"));
}

TEST(MainMenu, ItsOwnButtonsAnswerOnlyWithinTenUnits) {
  struct Case {
    float distance;  // from the controls camera
    bool opens;
  };
  for (const Case c : {Case{8.0f, true}, Case{9.5f, true}, Case{12.0f, false}}) {
    SCOPED_TRACE(c.distance);
    engine::ScratchDataDir dir;
    Game g(dir);
    OpenNamedMenu(g);
    engine::Object* button = g.Shown("AchMenuButt");
    engine::Vec3 p = button->GetTransform().Position();
    const engine::Vec3 cam = g.Active().Find("ControlsCamera")->GetTransform().Position();
    button->GetTransform().SetPosition({p.x, p.y, cam.z + c.distance});
    g.Frames(1);
    g.Tap("AchMenuButt");
    EXPECT_EQ(g.IsShown("AchievementsMenu"), c.opens);
  }
}

TEST(MainMenu, WebButtonsOpenTheirAddressesAndModesLeadThroughTheOnlinePanel) {
  engine::ScratchDataDir dir;
  Game g(dir);
  OpenNamedMenu(g);
  g.Tap("RateButt");
  const auto& opened = engine::Browser::Find(g.Engine())->OpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back().rfind("https://", 0), 0u);

  g.Tap("ModesButt");
  ASSERT_TRUE(g.IsShown("OnLineOffLineMenu"));
  g.Tap("OffLineButt", 0.1f);
  EXPECT_EQ(g.Prefs().GetString(game::kPrefGameNature), "OffLine") << "stored before the delay";
  g.Seconds(0.5f);
  EXPECT_FALSE(g.IsShown("OnLineOffLineMenu"));
  ASSERT_TRUE(g.IsShown("ModesMenu"));

  g.Tap("PlayButton2", 0.1f);
  EXPECT_EQ(g.Prefs().GetString(game::kPrefGameMode), "TeamSurvive") << "stored at once";
  g.Tap("CloseButt");  // the modes panel's own close, nearest to the camera
  EXPECT_FALSE(g.IsShown("ModesMenu"));
  EXPECT_EQ(g.Prefs().GetString(game::kPrefGameMode), "TeamSurvive");
}

// Answers at once, after a few polls, or not at all, as a platform's opener may.
class StandInOpener final : public engine::UrlOpener {
 public:
  StandInOpener(bool starts, int waits, engine::UrlOpenState outcome)
      : starts_(starts), waits_(waits), outcome_(outcome) {}
  bool Open(const std::string&, std::string& error) override {
    if (!starts_) error = "no helper";
    return starts_;
  }
  engine::UrlOpenState Progress(std::string&) override {
    return waits_-- > 0 ? engine::UrlOpenState::kOpening : outcome_;
  }

 private:
  bool starts_;
  int waits_;
  engine::UrlOpenState outcome_;
};

TEST(MainMenu, WebButtonsSayWhetherTheBrowserTookThePage) {
  struct Case {
    const char* button;
    bool starts;
    int waits;
    engine::UrlOpenState outcome;
    const char* says;
  };
  const Case cases[] = {
      {"FacebookButt", true, 0, engine::UrlOpenState::kOpened, "Opened in your browser."},
      {"RateButt", true, 20, engine::UrlOpenState::kOpened, "Opened in your browser."},
      {"RateButt", true, 3, engine::UrlOpenState::kFailed, "Could not open your browser."},
      {"FacebookButt", false, 0, engine::UrlOpenState::kFailed, "Could not open your browser."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.says << " after " << c.waits);
    engine::ScratchDataDir dir;
    tagfield_test::GameScene g(dir, tagfield_test::GameSceneSetup().NoPlatformServices());
    engine::AddBrowser(g.Engine(), std::make_unique<StandInOpener>(c.starts, c.waits, c.outcome));
    g.Prefs().SetString(game::kPrefPlayerName, "Ana");
    g.Load("MainMenu");
    auto note = [&] {
      const engine::Object* o = g.Shown("WebNote");
      return o ? o->GetComponent<engine::TextMesh>()->Text() : std::string();
    };
    EXPECT_EQ(note(), "");
    g.TapAt(g.ScreenPointOf(c.button), 0.5f);
    if (c.waits > 10) {
      EXPECT_EQ(note(), "Opening your browser...");
    }
    g.Seconds(0.5f);
    EXPECT_EQ(note(), c.says);
    g.Seconds(3.0f);
    EXPECT_EQ(note(), "") << "it goes after a while";
  }
}

TEST(MainMenu, PlayLoadsTheMapOfTheStoredLevel) {
  struct Case {
    int stored;  // 0: none
    int buildIndex;
  };
  for (const Case c : {Case{0, 1}, Case{13, 4}, Case{99, game::MapOfLevel(50)}, Case{-4, 1}}) {
    SCOPED_TRACE(c.stored);
    engine::ScratchDataDir dir;
    Game g(dir);
    if (c.stored) g.Prefs().SetInt(game::kPrefLevelSettingsSeq, c.stored);
    OpenNamedMenu(g);
    g.Tap("PlayButt");
    g.Frames(2);
    EXPECT_EQ(g.Active().BuildIndex(), c.buildIndex);
  }
}

bool Paused() { return game::LevelOrganizer::LevOrgScript->GamePaused; }

void StartMatch(Game& g) {
  g.Tap("PlayButt");  // the start panel
  g.Seconds(4.5f);
  ASSERT_STREQ(game::LevelOrganizer::LevOrgScript->MatchPhase(), "running");
}

TEST(PauseMenu, PauseResumeChooseControlsAndGoHome) {
  engine::ScratchDataDir dir;
  Game g(dir);
  g.LoadLevel(2);
  EXPECT_FALSE(g.IsShown("PauseButton")) << "shown with the match controls";
  StartMatch(g);
  g.Tap("PauseButton", 0.1f);
  EXPECT_TRUE(g.IsShown("PauseMenu"));
  EXPECT_FALSE(g.IsShown("PauseButton"));
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(g.IsShown("Level2")) << "the stored level's information";

  g.Tap("CloseButt", 0.3f);
  EXPECT_TRUE(Paused()) << "resumes only after the press delay";
  g.Seconds(0.3f);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(g.IsShown("PauseButton"));

  g.Tap("PauseButton", 0.1f);
  g.Tap("JoyStickControlButt", 0.0f);
  EXPECT_FALSE(Paused()) << "a control choice resumes at once";
  EXPECT_TRUE(game::LevelOrganizer::LevOrgScript->PlayerScript->UsingJoyStick);
  EXPECT_EQ(g.Prefs().GetInt(game::kPrefPlayerControl), 1);

  engine::AudioSystem* audio = engine::AudioSystem::Find(g.Engine());
  g.Tap("PauseButton", 0.1f);
  g.Tap("SoundOnOffButt");
  EXPECT_EQ(audio->MasterVolume(), 0.0f);
  EXPECT_TRUE(g.IsShown("SoundIsOffSymbol"));
  audio->SetMasterVolume(0.5f);
  g.Tap("SoundOnOffButt");
  EXPECT_EQ(audio->MasterVolume(), 0.5f) << "a volume set elsewhere is left alone";

  g.Tap("HomeButt");
  g.Frames(2);
  EXPECT_EQ(g.Active().Name(), "MainMenu");
  EXPECT_EQ(g.ServicesObjects(), 1);
}

// A map opened from the levels list plays another level than the stored one: the start panel and
// the pause menu both explain the level being played.
TEST(PauseMenu, ExplainsTheLevelBeingPlayedInFreePlay) {
  engine::ScratchDataDir dir;
  Game g(dir);
  g.Prefs().SetInt(game::kPrefLevelSettingsSeq, 2);
  game::EnsureServicesObject(g.Engine());
  g.Store().FreePlayLevel = 4;
  g.Engine().Scenes().LoadScene(game::MapOfLevel(4));
  g.Engine().EndFrameNow();
  g.Frames(1);
  EXPECT_EQ(game::LevelOrganizer::LevOrgScript->LevelSettingsSeq, 4);
  EXPECT_TRUE(g.IsShown("Level4"));
  EXPECT_FALSE(g.IsShown("Level2"));
  StartMatch(g);
  g.Tap("PauseButton", 0.1f);
  ASSERT_TRUE(g.IsShown("PauseMenu"));
  EXPECT_TRUE(g.IsShown("Level4"));
  EXPECT_FALSE(g.IsShown("Level2"));
}

// Back pauses a running match and resumes it; before the start it leaves the level.
TEST(BackKey, PausesARunningMatchClosesThePauseMenuAndLeavesALevelNotYetStarted) {
  engine::ScratchDataDir dir;
  Game g(dir);
  g.LoadLevel(2);
  StartMatch(g);
  g.Back(0.1f);
  EXPECT_TRUE(g.IsShown("PauseMenu"));
  EXPECT_TRUE(Paused());
  g.Back();
  EXPECT_FALSE(g.IsShown("PauseMenu"));
  EXPECT_FALSE(Paused());
  EXPECT_EQ(g.Active().Name(), "Map02") << "back in a match never quits nor leaves";

  g.LoadLevel(2);  // the start panel: back goes home
  g.Back(0.1f);
  g.Frames(2);
  EXPECT_EQ(g.Active().Name(), "MainMenu");
  EXPECT_FALSE(g.Engine().QuitRequested());
}

// On the main menu back closes the panel on top first, and only with nothing open asks whether to
// quit; STAY (or back again) closes the question, QUIT ends the app.
TEST(BackKey, OnTheMainMenuClosesTheTopPanelAndAsksBeforeQuitting) {
  engine::ScratchDataDir dir;
  Game g(dir);
  OpenNamedMenu(g);
  g.Tap("AchMenuButt");
  ASSERT_TRUE(g.IsShown("CloseButt")) << "the achievements panel and its close button";
  g.Back();
  EXPECT_FALSE(g.IsShown("CloseButt")) << "the achievements panel is closed";
  EXPECT_FALSE(g.IsShown("QuitMenu"));

  g.Back(0.1f);
  EXPECT_TRUE(g.IsShown("QuitMenu"));
  g.Back();
  EXPECT_FALSE(g.IsShown("QuitMenu"));
  EXPECT_FALSE(g.Engine().QuitRequested());

  g.Back(0.1f);
  g.Tap("QuitYesButt");
  EXPECT_TRUE(g.Engine().QuitRequested());
}

TEST(GameLostMenu, ComesFiveSecondsAfterTheBannerAndReplayReloadsTheLevel) {
  engine::ScratchDataDir dir;
  Game g(dir);
  g.LoadLevel(42);  // twenty chasers: a runner standing still is caught
  StartMatch(g);
  game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
  for (int i = 0; i < 3000 && std::string(org->MatchPhase() ? org->MatchPhase() : "") != "lost"; ++i)
    g.Frames(1);
  ASSERT_STREQ(org->MatchPhase(), "lost");
  EXPECT_TRUE(g.IsShown("PlayerDefeat"));
  g.Seconds(4.8f);
  EXPECT_FALSE(g.IsShown("GameLostMenu"));
  g.Seconds(0.4f);
  ASSERT_TRUE(g.IsShown("GameLostMenu"));

  engine::Object* pause = g.Active().Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  for (engine::Transform* face : pause->GetTransform().Children())
    EXPECT_FALSE(face->GetObject().ActiveSelf()) << "a button that does nothing is not drawn";
  g.Tap("PauseButton", 0.1f);  // where it was: the match is over
  EXPECT_FALSE(g.IsShown("PauseMenu"));

  const int index = g.Active().BuildIndex();
  g.Tap("ReplayButt");
  g.Frames(2);
  EXPECT_EQ(g.Active().BuildIndex(), index);
  EXPECT_STREQ(game::LevelOrganizer::LevOrgScript->MatchPhase(), "setup") << "the level is set up afresh";
}

}  // namespace
