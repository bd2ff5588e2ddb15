// The levels list, the upgrades shop and the achievements list in the real main menu scene: every
// purchase checks its price when it acts, the lists drag and spring back, an entry scrolled out of
// its window cannot be pressed, a map played from the list plays a level made for it, the marks
// follow the record, and the achievements panel's close survives later touches.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/base/pref_keys.h"
#include "game/match/level_description.h"
#include "game/match/level_organizer.h"
#include "game/progress/achievement_tiers.h"
#include "game/progress/achievements_menu.h"
#include "game/progress/levels_menu.h"
#include "game/progress/save_load_data.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

// Seconds per simulated frame, which makes 50 frames a second. The drag test multiplies by it to
// work out how far a swipe should move a list, so that sum and the scene must use the same value.
constexpr float kFrame = 0.02f;

// Starts the game in the main menu on the caller's scratch directory. The directory is declared
// before the Menu in each test, so it outlives the scene that works in it. The helpers go through
// button taps and the live record, so a test takes the same route as a player.
class Menu : public tagfield_test::GameScene {
 public:
  explicit Menu(const engine::ScratchDataDir& dir, float frame = kFrame)
      : GameScene(dir, tagfield_test::GameSceneSetup().Frame(frame)) {
    // Set ahead of the load, so that the name is already in the preferences when the scene's
    // objects start.
    Prefs().SetString(game::kPrefPlayerName, "Ana");
    Load("MainMenu");
  }
  // Walks from the main menu through the mode buttons to the levels list. The assertion ends only
  // this helper when it fails, not the test that called it, so a caller runs on and fails at its
  // own checks.
  void OpenLevels() {
    Tap("ModesButt");
    Tap("OffLineButt");
    Tap("PlayButton0");  // the "Normal" mode
    ASSERT_TRUE(IsShown("LevelsMenu"));
  }
  // How far a list has been scrolled: 0 is the top, and the value grows as later entries come into
  // view. A pull past the top makes it negative. The path is the same in the levels and the
  // achievements panels, so one helper serves both.
  float SliderY(const char* panel) {
    return Get(panel).GetTransform().Find("ListWindow/ListContent/MenuSlider")->LocalPosition().y;
  }
  // A reference to the record the running game uses, not a copy. A test that writes to it changes
  // what the next purchase sees, with no save or reload between.
  game::PlayerDetails& Record() { return game::SaveLoadData::SaveLoadDataScript->DataToFromDisk; }
};

// Looks the label up below the shop panel instead of by name across the scene, because the main
// menu has a TotalCoinsText of its own and the two must be checked separately.
std::string ShopText(Menu& m, const char* name) {
  return m.Get("StaminaBoostUpgrade")
      .GetTransform()
      .Find(name)
      ->GetObject()
      .GetComponent<engine::TextMesh>()
      ->Text();
}

// One purchase attempt: the coins at the start, the zero-based entry, how the buttons are pressed,
// and what must be true afterwards. The name becomes the last part of the generated test's name,
// so it may hold only letters, digits and underscores.
struct LevelBuy {
  const char* name;
  int coins;
  int entry;
  enum { Confirm, ConfirmTwice, SpendFirst, PressTwice } how;
  bool dialogOpens;
  bool unlocked;
  int coinsAfter;
};

class LevelPurchase : public ::testing::TestWithParam<LevelBuy> {};

// Opens the list with the case's coins, presses the buy button, confirms if a dialog is expected,
// then compares the lock, the coins and the button with the case. Each case has its own directory
// and scene, so no unlock carries over to the next one.
TEST_P(LevelPurchase, ChecksCoinsAndLockWhenItActs) {
  const LevelBuy& c = GetParam();
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.Record().PlayerCoins = c.coins;
  m.OpenLevels();
  const std::string buy = "BuyButton" + std::to_string(c.entry);
  // The 0.1 keeps the gap short, so the second press lands while the first is still waiting to
  // act. Together they must open one dialog and lead to one charge.
  if (c.how == LevelBuy::PressTwice) m.Tap(buy, 0.1f);  // cancelled by the second press
  m.Tap(buy);
  EXPECT_EQ(m.IsShown("ConfirmPurchaseMsg"), c.dialogOpens);
  if (c.dialogOpens) {
    // Leaves 19999 of the 20000 that were enough when the dialog opened. The confirmation has to
    // compare coins and price again; relying on the earlier check would unlock the map and take
    // the coins to -1.
    if (c.how == LevelBuy::SpendFirst) m.Record().PlayerCoins -= 1;  // spent elsewhere meanwhile
    // The place is taken before the first tap because that tap hides the dialog, and a hidden
    // button can no longer be looked up. ConfirmTwice then touches the same spot again, as an
    // impatient finger would.
    engine::Vec2 ok = m.ScreenPointOf(*m.Shown("ConfirmPurchaseOKButt"));
    m.TapAt(ok, 0.1f);
    if (c.how == LevelBuy::ConfirmTwice) m.TapAt(ok, 0.1f);
  }
  EXPECT_FALSE(m.IsShown("ConfirmPurchaseMsg"));
  EXPECT_EQ(m.Record().LevelsStatus[static_cast<std::size_t>(c.entry)] == 1, c.unlocked);
  EXPECT_EQ(m.Record().PlayerCoins, c.coinsAfter);
  // The buy button must go exactly when the map is unlocked. After a refused purchase it has to
  // stay, so that the player can try again later.
  EXPECT_EQ(m.IsShown(buy), !c.unlocked);
}

// Entries 2 and 3 cost 20000 each, so 25000 leaves 5000 and 19999 opens no dialog. ConfirmedTwice
// starts with 40000 on purpose: a second charge would be affordable there and would show as 0
// coins instead of 20000.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPurchase,
    ::testing::Values(LevelBuy{"ExactlyEnough", 20000, 2, LevelBuy::Confirm, true, true, 0},
                      LevelBuy{"MoreThanEnough", 25000, 3, LevelBuy::Confirm, true, true, 5000},
                      LevelBuy{"OneShort", 19999, 2, LevelBuy::Confirm, false, false, 19999},
                      LevelBuy{"ConfirmedTwice", 40000, 2, LevelBuy::ConfirmTwice, true, true, 20000},
                      LevelBuy{"SpentBeforeConfirming", 20000, 2, LevelBuy::SpendFirst, true, false, 19999},
                      LevelBuy{"DoublePressDuringTheDelay", 20000, 3, LevelBuy::PressTwice, true, true, 0}),
    [](const ::testing::TestParamInfo<LevelBuy>& info) { return std::string(info.param.name); });

TEST(LevelsMenu, AnUnlockedMapHasNoBuyButtonAndAnOtherwiseHiddenPlayButtonNeverPlays) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  // Enough for a purchase, so a lack of coins cannot be what keeps the locked map from playing.
  m.Record().PlayerCoins = 50000;
  m.OpenLevels();
  // Entries 0 and 1 are open in a new record, so they have nothing to sell.
  EXPECT_FALSE(m.IsShown("BuyButton0"));
  EXPECT_FALSE(m.IsShown("BuyButton1"));
  // A locked map's play button, even with its buy button gone, does not play.
  m.Get("BuyButton2").SetActive(false);
  m.Tap("PlayButton2");
  // Two frames are enough for a map to load, as the scrolled-list test below shows with Map02. A
  // wrongly started load would therefore be visible in the scene's name.
  m.Frames(2);
  EXPECT_EQ(m.Active().Name(), "MainMenu");
}

TEST(LevelsMenu, TheNotEnoughCoinsMessageHidesAfterTwoSecondsThoughTheListIsTouched) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  // Far below the price, so the press brings up the refusal instead of the confirmation.
  m.Record().PlayerCoins = 100;
  m.OpenLevels();
  m.Tap("BuyButton2");
  ASSERT_TRUE(m.IsShown("RejectPurchaseMsg"));
  // A drag on the list while the message is up, started 250 pixels left of the map's centre to
  // keep clear of the buttons. It must neither stop the message's timer nor start it again: at
  // 1.75 s the message is still there, and half a second later, at 2.25 s, it is gone.
  m.Drag(m.ScreenPointOf(*m.Shown("Map01")) + engine::Vec2(-250, 0), 50, 5);
  m.Seconds(1.5f);
  EXPECT_TRUE(m.IsShown("RejectPurchaseMsg")) << "1.75 s after it came up";
  m.Seconds(0.5f);
  EXPECT_FALSE(m.IsShown("RejectPurchaseMsg"));
}

// Sets up the record, presses each button the given number of times, and checks the record, the
// buttons and the texts of both panels. A booster costs 500. The stamina cases fit 2000 times the
// level being bought: 2000 for level 1, 4000 for level 2, 10000 for level 5.
TEST(Shop, PurchasesOfBoostersAndStaminaLevels) {
  struct Case {
    const char* name;
    int coins, stamina, boosterPresses, staminaPresses;
    int coinsAfter, boostersAfter, staminaAfter;
    bool topShown;
    int boosters = 5;  // owned before the presses
  };
  // BoostersUntilTheCoinsEnd runs 1200, 700, 200 and then has two presses refused, so 5 boosters
  // become 7. BoostersOneBelowTheirLimit sells one for 500 and refuses the second press, because
  // adding one to the largest int would overflow. A stored stamina level of 9 is shown as the top
  // but is not rewritten.
  const Case cases[] = {
      {"BoosterExactlyEnough", 500, 0, 1, 0, 0, 6, 0, false},
      {"BoosterOneShort", 499, 0, 1, 0, 499, 5, 0, false},
      {"BoostersUntilTheCoinsEnd", 1200, 0, 4, 0, 200, 7, 0, false},
      {"StaminaExactlyEnough", 2000, 0, 0, 1, 0, 5, 1, false},
      {"StaminaOneShort", 3999, 1, 0, 1, 3999, 5, 1, false},
      {"StaminaToTheTop", 10000, 4, 0, 1, 0, 5, 5, true},
      {"AtTheTopAlready", 99999, 5, 0, 0, 99999, 5, 5, true},
      {"TamperedLevelAboveTheTop", 99999, 9, 0, 0, 99999, 5, 9, true},
      // No room for one more booster: nothing is sold, nothing is charged.
      {"BoostersAtTheirLimit", 1000, 0, 2, 0, 1000, std::numeric_limits<int>::max(), 0, false,
       std::numeric_limits<int>::max()},
      {"BoostersOneBelowTheirLimit", 1000, 0, 2, 0, 500, std::numeric_limits<int>::max(), 0, false,
       std::numeric_limits<int>::max() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScratchDataDir dir;
    Menu m(dir);
    // The record is filled in before the shop opens, since the shop takes its texts and buttons
    // from it on opening.
    m.Record().PlayerCoins = c.coins;
    m.Record().PlayerStaminaLevel = c.stamina;
    m.Record().PlayerBoosters = c.boosters;
    m.Tap("UpgradeButt");
    ASSERT_TRUE(m.IsShown("StaminaBoostUpgrade"));
    for (int i = 0; i < c.boosterPresses; ++i) m.Tap("BuyBoostButt", 0.05f);
    for (int i = 0; i < c.staminaPresses; ++i) m.Tap("BuyStaminaButt", 0.05f);
    EXPECT_EQ(m.Record().PlayerCoins, c.coinsAfter);
    EXPECT_EQ(m.Record().PlayerBoosters, c.boostersAfter);
    EXPECT_EQ(m.Record().PlayerStaminaLevel, c.staminaAfter);
    // Exactly one of the two stamina buttons may be visible: the top-level one from level 5 up,
    // the buy button below that.
    EXPECT_EQ(m.IsShown("NoMoreStaminaButt"), c.topShown);
    EXPECT_EQ(m.IsShown("BuyStaminaButt"), !c.topShown);
    EXPECT_EQ(ShopText(m, "TotalCoinsText"), std::to_string(c.coinsAfter));
    // The main menu under the shop shows the same totals, not the ones from before the purchase.
    auto menuText = [&](const char* name) {
      return m.Get("MainMenu")
          .GetTransform()
          .Find(name)
          ->GetObject()
          .GetComponent<engine::TextMesh>()
          ->Text();
    };
    EXPECT_EQ(menuText("TotalCoinsText"), std::to_string(c.coinsAfter));
    EXPECT_EQ(menuText("TotalBoostersText"), std::to_string(c.boostersAfter));
    // There are bars for levels up to 5 only, so a record holding 9 must still show the fifth set
    // and not look for a ninth.
    const int shownLevel = c.staminaAfter > 5 ? 5 : c.staminaAfter;
    EXPECT_TRUE(m.IsShown("StaminaBars" + std::to_string(shownLevel)));
  }
}

// Opens and closes the shop once before changing the coins, so that the second opening is a true
// reopening. Texts filled in only the first time would still show the old total.
TEST(Shop, ShowsTotalsChangedWhileItWasClosed) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.Tap("UpgradeButt");
  m.Tap("CloseButt");
  ASSERT_FALSE(m.IsShown("StaminaBoostUpgrade"));
  m.Record().PlayerCoins = 1234;
  m.Tap("UpgradeButt");
  EXPECT_EQ(ShopText(m, "TotalCoinsText"), "1234");
}

// Presses buy, confirm and close buttons in a random order with random pauses, looking for an
// order that charges without checking. 43000 pays for two maps at 20000 and leaves 3000, so the
// third map on offer must always be refused.
TEST(Purchases, NoSequenceOfPressesMakesCoinsNegative) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.Record().PlayerCoins = 43000;
  m.OpenLevels();
  // The seed is fixed and the engine's output is set by the C++ standard, so a failing sequence
  // comes back on every run. Remainders are used instead of a distribution, whose results may
  // differ between libraries.
  std::mt19937 random(7);
  const std::vector<std::string> targets = {"BuyButton2", "BuyButton3", "BuyButton4", "ConfirmPurchaseOKButt",
                                            "ConfirmPurchaseCloseButt"};
  for (int i = 0; i < 80; ++i) {
    const std::string& name = targets[random() % targets.size()];
    // A target that is hidden at the moment is skipped. The second argument ranges from 0 to 0.78,
    // so some presses follow at once and others leave time for a delayed action to finish.
    if (engine::Object* o = m.Shown(name))
      m.TapAt(m.ScreenPointOf(*o), 0.02f * static_cast<float>(random() % 40));
    ASSERT_GE(m.Record().PlayerCoins, 0) << "after pressing " << name;
  }
  // Legal totals are 43000, 23000 and 3000, which all leave 3000 when divided by 20000. A partial
  // charge or a refund of the wrong size would break that.
  EXPECT_EQ(m.Record().PlayerCoins % 20000, 3000) << "only whole prices are ever paid";
}

// Drags the list past its top, to a place inside it, and past its end, and checks where it rests
// each time. Negative rests are markers for values worked out later in the loop, not positions.
TEST(LevelsMenu, DragFollowsTheFingerAndSpringsBackToItsEnds) {
  struct Case {
    float dragPixels;
    float rest;
  };
  // Swipes of 500 px up (positive) or down, one after another, each from the same place. A rest of
  // -1: where the finger left it; -2: the list's end.
  for (const Case c : {Case{-300, 0.0f}, Case{200, -1.0f}, Case{2500, -2.0f}}) {
    SCOPED_TRACE(c.dragPixels);
    engine::ScratchDataDir dir;
    Menu m(dir);
    m.OpenLevels();
    // Left of the entries' buttons, half way up the screen: every swipe stays on the list.
    const engine::Vec2 from(m.ScreenPointOf(*m.Shown("Map01")).x - 250, 360);
    for (float left = c.dragPixels; left != 0;) {
      // Long drags are cut into pieces of 500 pixels, since one swipe has to fit on the screen.
      // 2500 gives five pieces, while -300 stays whole. The values are whole numbers that a float
      // holds exactly, so the loop does reach 0.
      const float swipe = left > 500 ? 500 : left;
      // Screen y grows upwards. An upward swipe starts at 110 and ends at 610 at most; a downward
      // one starts at 510 and, for 300 pixels, ends at 210.
      m.Drag(from - engine::Vec2(0, swipe > 0 ? 250 : -150), swipe, 10);
      left -= swipe;
    }
    // The travel expected without any limits: -300 gives -2.4, 200 gives 1.6 and 2500 gives 20,
    // which is well past the end of the list.
    const float moved = c.dragPixels * kFrame * 0.4f;
    const float end = m.Get("LevelsMenu").GetComponent<game::LevelsMenu>()->ListEnd();
    const float rest = c.rest == -1 ? moved : c.rest == -2 ? end : c.rest;
    // Checked straight after the last swipe. The list must still be outside its range here, since
    // a jump to the end would otherwise pass the final check too.
    if (c.rest != -1) {
      EXPECT_NE(m.SliderY("LevelsMenu"), rest) << "springs back over time";
    }
    // At 5 units a second even the longest way back takes about two seconds, so 12 leaves a wide
    // margin.
    m.Seconds(12.0f);
    EXPECT_FLOAT_EQ(m.SliderY("LevelsMenu"), rest);
  }
}

// The wheel over either list steps it an entry a notch, the way a drag moves it, but never past its
// ends (no release follows to spring it back).
float ListEndOf(Menu& m, const char* panel) {
  engine::Object& o = m.Get(panel);
  // A panel carries one of the two menu components, and looking for the absent one gives null,
  // which selects the other branch. Any panel without either would crash here, so pass only these
  // two lists.
  if (const auto* levels = o.GetComponent<game::LevelsMenu>()) return levels->ListEnd();
  return o.GetComponent<game::AchievementsMenu>()->ListEnd();
}

// One notch moves the list 1.6 units, and a negative step goes down the list. The expectations
// form a chain, each starting where the one before left off: 1.6, then 1.6 + 2.5 * 1.6 = 5.6, then
// the end, one notch back from it, and the top.
TEST(ProgressLists, TheWheelStepsTheListBetweenItsEnds) {
  struct Case {
    const char* panel;
    const char* button;  // opens it from the main menu; empty: the levels list through the modes
    float designedEnd;   // for the window as designed; a taller one reaches the end sooner
  };
  for (const Case c : {Case{"LevelsMenu", "", 12.25f}, Case{"AchievementsMenu", "AchMenuButt", 28.6f}}) {
    SCOPED_TRACE(c.panel);
    engine::ScratchDataDir dir;
    Menu m(dir);
    if (*c.button)
      m.Tap(c.button);
    else
      m.OpenLevels();
    const engine::Vec2 over = m.ScreenPointOf(*m.Shown(c.panel));
    auto wheel = [&](float steps) {
      // The event is only queued here. It takes the frame that follows for the list to read it, so
      // the position must not be read before that.
      m.Input().PushWheel({over, steps});
      m.Frames(1);
      return m.SliderY(c.panel);
    };
    EXPECT_FLOAT_EQ(wheel(-1), 1.6f) << "turned towards the user: on down the list";
    EXPECT_FLOAT_EQ(wheel(-2.5f), 5.6f) << "a touchpad's fractions count";
    const float end = ListEndOf(m, c.panel);
    // The end depends on the window's real height, so it is held within one unit below the
    // designed value instead of being compared exactly.
    EXPECT_LE(end, c.designedEnd);
    EXPECT_GT(end, c.designedEnd - 1.0f);
    EXPECT_FLOAT_EQ(wheel(-100), end);
    EXPECT_FLOAT_EQ(wheel(1), end - 1.6f);
    EXPECT_FLOAT_EQ(wheel(100), 0.0f);
    m.Seconds(1.0f);
    EXPECT_FLOAT_EQ(m.SliderY(c.panel), 0.0f) << "nothing springs it anywhere after a wheel";
  }
}

// On a tall screen the window shows more of the list, so its end comes sooner: the upright phone
// shows every map, and nothing says there is more.
TEST(ProgressLists, ATallWindowEndsTheListSooner) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  // The size is changed and a frame run before the list opens, so that the layout is already the
  // tall one when the list's end is asked for.
  engine::RenderSystem::Find(m.Engine())->SetScreenSize(1080, 2340);
  m.Frames(1);
  m.OpenLevels();
  m.Frames(1);
  EXPECT_EQ(ListEndOf(m, "LevelsMenu"), 0.0f);
  EXPECT_FALSE(m.IsShown("ScrollHint"));
  m.Input().PushWheel({m.ScreenPointOf(*m.Shown("LevelsMenu")), -3});
  m.Frames(1);
  EXPECT_EQ(m.SliderY("LevelsMenu"), 0.0f) << "nowhere to go";
  // A second game with its own directory, so the achievements half starts from a fresh record and
  // its own main menu.
  engine::ScratchDataDir dir2;
  Menu a(dir2);
  engine::RenderSystem::Find(a.Engine())->SetScreenSize(1080, 2340);
  a.Frames(1);
  a.Tap("AchMenuButt");
  ASSERT_TRUE(a.IsShown("AchievementsMenu"));
  const float end = ListEndOf(a, "AchievementsMenu");
  EXPECT_GT(end, 0.0f);
  // The end must come at least 5 units sooner than designed, below 23.6, yet stay above 0: the
  // achievements still do not all fit.
  EXPECT_LT(end, 28.6f - 5.0f) << "the upright window is far taller";
}

// Covers the clash of two movements. A spring-back that is under way must be dropped when the
// wheel turns, or it would go on pulling the list to the top.
TEST(LevelsMenu, AWheelTurnDuringASpringBackLeavesTheListWhereTheWheelPutIt) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.OpenLevels();
  const engine::Vec2 from(m.ScreenPointOf(*m.Shown("Map01")).x - 250, 400);
  m.Drag(from, -300, 10);  // past the top: springs back towards 0 once lifted
  const float pulled = m.SliderY("LevelsMenu");
  // Makes sure a spring-back is really pending: 300 pixels down give about -2.4.
  ASSERT_LT(pulled, -1.0f);
  m.Input().PushWheel({from, -3});
  m.Frames(1);
  const float placed = m.SliderY("LevelsMenu");
  EXPECT_GT(placed, 1.0f);
  // Two seconds at 5 units a second cover 10 units, far more than the way back to the top, so a
  // spring still running would have been noticed.
  m.Seconds(2.0f);
  EXPECT_FLOAT_EQ(m.SliderY("LevelsMenu"), placed);
}

// Before PLAY, each map says which campaign levels it plays and in which modes.
TEST(LevelsMenu, EachMapSaysItsLevelsAndModes) {
  struct Case {
    int map;
    const char* levels;
    const char* modes;
  };
  // Maps are numbered from 1. A mode is named once however many levels use it: map 9 has six
  // levels but four modes.
  const Case cases[] = {
      {1, "Levels 1, 11, 19, 38, 49", "Run, Area Secure,\nTeam Survive, Flag Capture"},
      {5, "Levels 12, 32, 42", "Team Survive, Chase, Run"},
      {9, "Levels 22, 28, 33, 37, 43, 46", "Area Secure, Team Survive,\nChase, Flag Capture, Run"},
      {11, "", ""},  // no such map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(game::MapLevelsLine(c.map), c.levels);
    // 26 is the longest line allowed, counted in characters with the comma. "Area Secure, Team
    // Survive," has exactly 26 and stays on one line, and the modes that follow move to the next.
    EXPECT_EQ(game::MapModesLine(c.map, 26), c.modes);
  }
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.OpenLevels();
  // Children count from 0, so index 4 is the fifth entry. The name check below guards this: if the
  // entries were reordered, it would fail before the texts mislead.
  engine::Transform& entry =
      *m.Get("LevelsMenu").GetTransform().Find("ListWindow/ListContent/MenuSlider")->Child(0)->Child(4);
  auto text = [&](const char* name) {
    return entry.Find(name)->GetObject().GetComponent<engine::TextMesh>()->Text();
  };
  EXPECT_EQ(entry.GetObject().Name(), "Map05");
  EXPECT_EQ(text("Levels"), "Levels 12, 32, 42");
  EXPECT_EQ(text("Modes"), "Team Survive, Chase, Run");
}

TEST(LevelsMenu, SpringBackRunsAtFiveUnitsASecond) {
  EXPECT_FLOAT_EQ(game::ListSpringStep(-3.0f, 0.0f, 0.1f), -2.5f);
  EXPECT_FLOAT_EQ(game::ListSpringStep(-0.1f, 0.0f, 0.1f), 0.0f) << "never past the end";
  EXPECT_FLOAT_EQ(game::ListSpringStep(12.0f, 10.25f, 0.1f), 11.5f);
  EXPECT_FLOAT_EQ(game::ListRestingPlace(5.0f, 0.0f, 10.25f), 5.0f);
}

TEST(LevelsMenu, AnEntryScrolledOutOfItsWindowIsNeitherPressedNorPlayed) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.OpenLevels();
  // One entry up: the first map's row is above the window, still on screen, the second at the top.
  engine::Transform& slider = *m.Get("LevelsMenu").GetTransform().Find("ListWindow/ListContent/MenuSlider");
  // Moves the slider directly instead of dragging, which gives an exact offset and leaves no
  // spring-back that could shift the rows before the taps.
  slider.SetLocalPosition({0, 1.9f, 0});
  m.Frames(1);
  m.Tap("PlayButton0");
  m.Frames(2);
  EXPECT_EQ(m.Active().Name(), "MainMenu");
  EXPECT_FALSE(m.IsShown("LevelLoadingIndicator")) << "nothing was pressed";
  // The counterpart to the refused press: the second row is inside the window, so its button must
  // work. Without this, a list that ignored every press would pass.
  m.Tap("PlayButton1");
  m.Frames(2);
  EXPECT_EQ(m.Active().Name(), "Map02");
}

TEST(LevelsMenu, AMapFromTheListPlaysALevelMadeForItAndLeavesTheCampaignAlone) {
  struct Case {
    int map, stored, level;
  };
  // A stored level that belongs to the map is kept, as with map 4 and 13. Otherwise one of the
  // map's own levels is taken: map 4 with 1 stored gives 4. Map 11 does not exist and gives 0.
  for (const Case c : {Case{1, 1, 1}, Case{4, 1, 4}, Case{4, 13, 13}, Case{2, 50, 30}, Case{10, 3, 24},
                       Case{3, 99, 41}, Case{11, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " stored " << c.stored);
    EXPECT_EQ(game::FreePlayLevelForMap(c.map, c.stored), c.level);
  }
  engine::ScratchDataDir dir;
  Menu m(dir);
  // Unlocks Map04, since the play button of a locked map does nothing.
  m.Record().LevelsStatus[3] = 1;
  // Level 2 is not one of Map04's, so the level played (4) and the level kept (2) differ and
  // neither check can pass by accident.
  m.Prefs().SetInt(game::kPrefLevelSettingsSeq, 2);
  m.OpenLevels();
  m.Tap("PlayButton3");  // Map04: level 4 is the first played there
  m.Frames(3);
  ASSERT_EQ(m.Active().Name(), "Map04");
  // Stops the test here if the map has no organizer, because the next check reads through the
  // pointer.
  ASSERT_NE(game::LevelOrganizer::LevOrgScript.Get(), nullptr);
  EXPECT_EQ(game::LevelOrganizer::LevOrgScript->LevelSettingsSeq, 4);
  EXPECT_EQ(m.Prefs().GetInt(game::kPrefLevelSettingsSeq), 2) << "the campaign level is kept";
}

TEST(AchievementsMenu, MarksFollowTheRecordWithOutOfRangeTiersClamped) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.Record().LevelAchStatus = {-1, 2, 0, -1, 7};
  m.Record().GameAchStatus = {-1, 0, -1, 4, -9};
  m.Tap("AchMenuButt");
  ASSERT_TRUE(m.IsShown("AchievementsMenu"));
  // Counts the tiers in one row whose first child is switched on. Row 0 holds the single-level
  // marks and row 1 the lifetime marks of the same kind.
  auto earned = [&](int kind, int row) {
    int n = 0;
    engine::Transform* r = m.Get("AchievementsMenu")
                               .GetTransform()
                               .Find("ListWindow/ListContent/MenuSlider")
                               ->Child(kind)
                               ->Child(row);
    for (int t = 0; t < r->ChildCount(); ++t) n += r->Child(t)->Child(0)->GetObject().ActiveSelf() ? 1 : 0;
    return n;
  };
  // A status is the index of the highest tier reached, with -1 for none, so the number of marks is
  // status + 1. A row has 3 single-level or 5 lifetime tiers: 7 is cut to 3 marks, and -9 gives 0.
  const int single[] = {0, 3, 1, 0, 3};
  const int lifetime[] = {0, 1, 0, 5, 0};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(earned(k, 0), single[k]);
    EXPECT_EQ(earned(k, 1), lifetime[k]);
  }
}

// Each step shows the deeds it needs, and each kind how far its lifetime track has come; the list
// says where it goes on as it scrolls.
TEST(AchievementsMenu, StepsShowTheirTargetsAndEachKindItsProgress) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  // The counts and the lifetime statuses are set to agree: 37 runners have passed the step at 25
  // (status 0) and are on the way to 50, while 312 areas are past the last step at 300 (status 4).
  m.Record().AchievementsCount = {3, 37, 0, 312, 24};
  m.Record().GameAchStatus = {-1, 0, -1, 4, -1};
  m.Tap("AchMenuButt");
  ASSERT_TRUE(m.IsShown("AchievementsMenu"));
  engine::Transform& list =
      *m.Get("AchievementsMenu").GetTransform().Find("ListWindow/ListContent/MenuSlider");
  auto text = [](engine::Transform* t) { return t->GetObject().GetComponent<engine::TextMesh>()->Text(); };
  const char* lines[] = {"3 / 25 minutes survived", "37 / 50 runners caught", "0 / 25 runners rescued",
                         "312 areas secured - every step reached", "24 / 25 flags secured"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(text(list.Child(k)->Find("Progress")), lines[k]);
  }
  engine::Transform& caught = *list.Child(1);
  EXPECT_EQ(text(caught.Find("LevelRow/Tier2/Step")), "15");
  EXPECT_EQ(text(caught.Find("GameRow/Tier0/Step")), "25");
  EXPECT_EQ(text(caught.Find("GameRow/Tier4/Step")), "300");
  // Asks for the state in the hierarchy because the tick sits below Earned, and a tick under a
  // switched-off parent is not visible whatever its own flag says.
  EXPECT_TRUE(caught.Find("GameRow/Tier0/Earned/Tick")->GetObject().ActiveInHierarchy()) << "reached: ticked";
  EXPECT_FALSE(caught.Find("GameRow/Tier1/Earned/Tick")->GetObject().ActiveInHierarchy());

  m.Frames(1);
  EXPECT_EQ(text(m.Get("AchievementsMenu").GetTransform().Find("ScrollHint")), "\u2193 more below \u2193");
  // A hundred notches are more than the list is long, so it stops at its end, where the hint has
  // to turn round.
  m.Input().PushWheel({m.ScreenPointOf(*m.Shown("AchievementsMenu")), -100});
  m.Frames(1);
  EXPECT_EQ(text(m.Get("AchievementsMenu").GetTransform().Find("ScrollHint")), "\u2191 more above \u2191");
}

// Takes the position, the top and the end. Anywhere short of the end, even at 9.99 of 10, the hint
// points down, although in the middle there is more above as well. It turns at the end itself and
// stays so when the list is pulled beyond.
TEST(ProgressLists, TheScrollHintSaysWhereTheListGoesOn) {
  struct Case {
    float y;
    const char* words;
  };
  for (const Case c : {Case{0.0f, "\u2193 more below \u2193"}, Case{5.0f, "\u2193 more below \u2193"},
                       Case{9.99f, "\u2193 more below \u2193"}, Case{10.0f, "\u2191 more above \u2191"},
                       Case{10.5f, "\u2191 more above \u2191"}}) {
    SCOPED_TRACE(c.y);
    EXPECT_STREQ(game::ScrollHintWords(c.y, 0.0f, 10.0f), c.words);
  }
  EXPECT_STREQ(game::ScrollHintWords(0.0f, 0.0f, 0.0f), "") << "a list that fits says nothing";
}

// The line counts towards the step after the one in the status, not the first step above the
// count: status 1 aims at 100 with 50 done. At status 4 there is no next step, so the target is
// dropped. An unknown kind gets the neutral word "deeds".
TEST(Achievements, ProgressLinesCountTowardsTheNextLifetimeStep) {
  struct Case {
    int kind, count, status;
    const char* line;
  };
  const Case cases[] = {
      {1, 12, -1, "12 / 25 runners caught"},
      {1, 50, 1, "50 / 100 runners caught"},
      {0, 310, 4, "310 minutes survived - every step reached"},
      {4, 0, -7, "0 / 25 flags secured"},  // a damaged status counts as none
      {9, 3, -1, "3 / 25 deeds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(game::LifetimeProgressLine(c.kind, c.count, c.status), c.line);
  }
}

TEST(AchievementsMenu, ACloseFollowedByADragStillClosesAndAReopenedPanelStaysOpen) {
  engine::ScratchDataDir dir;
  Menu m(dir);
  m.Tap("AchMenuButt");
  ASSERT_TRUE(m.IsShown("AchievementsMenu"));
  const float before = m.SliderY("AchievementsMenu");
  // With no wait after the tap, the panel is still up and its close is pending when the drag
  // begins.
  m.Tap("CloseButt", 0.0f);
  // A drag over the list at once: it claims the drag and stops the spring-back, not the close.
  const engine::Vec2 list = m.ScreenPointOf(*m.Shown("TimeSurvived")) + engine::Vec2(0, -150);
  m.Drag(list, 100, 3);
  EXPECT_NE(m.SliderY("AchievementsMenu"), before) << "the drag moved the list";
  m.Seconds(1.0f);
  EXPECT_FALSE(m.IsShown("AchievementsMenu"));
  // Opened again: nothing left over from the first opening closes it.
  m.Tap("AchMenuButt");
  ASSERT_TRUE(m.IsShown("AchievementsMenu"));
  // Twice the time the first close was given, so a close left over from the first opening would
  // have run by now.
  m.Seconds(2.0f);
  EXPECT_TRUE(m.IsShown("AchievementsMenu"));
}

}  // namespace
