// The advert controller against a service whose callbacks the test sends: what each outcome pays,
// when the cooldown starts, and the presses and reports that must not pay twice.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/ads_manager6.h"
#include "game/ads/ads_time_count6.h"
#include "game/ads/cooldown_text.h"
#include "game/progress/player_details_reader.h"
#include "game/progress/save_load_data.h"
#include "tests/common/files.h"

namespace {

using engine::AdvertResult;

// Records what the controller asks; the test plays the service's part by calling the listener.
class FakeAdverts final : public engine::Adverts {
 public:
  bool IsInitialized() const override { return initialized; }
  // Only sets the flag and reports nothing back, so the controller hears that an advert is ready
  // when a test says so.
  void Initialize(std::string_view, bool) override { initialized = true; }
  // Keeps a copy of the text, since a string_view does not own what it points to. No start or
  // finish follows by itself.
  void Show(std::string_view placement) override { shown.emplace_back(placement); }
  void BeginFrame(float) override {}
  bool initialized = false;
  std::vector<std::string> shown;
};

// Puts the real save store, cooldown timer and advert controller on one object, as parts that call
// each other, with only the service faked. Tests act as the player through DoWork or ShowAdvert
// and as the service through the OnAdvert calls.
class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    // Comes before the components are created, so that storage is there when they first look for
    // saved data.
    engine::AddPersistence(engine_, *dir_.GetStorage());
    engine::Scene& scene = engine_.CreateLooseScene("services");
    scene.Instantiate([&](engine::Scene& s) -> engine::Object& {
      engine::Object& o = s.CreateObject("PlayerServices");
      store_ = &o.AddComponent<game::SaveLoadData>();
      timer_ = &o.AddComponent<game::AdsTimeCount6>();
      ads_ = &o.AddComponent<game::AdsManager6>();
      // The controller is wired up inside the builder, before the object is handed back and the
      // first frame runs.
      ads_->Service = &service_;
      ads_->SaveLoadDataScript = *store_;
      ads_->WatchAdButtTimerScript = *timer_;
      return o;
    });
    engine_.Frame(0.02f);
  }
  int Coins() const { return store_->DataToFromDisk.PlayerCoins; }

  // Declared before the engine and so destroyed after it: the data directory is there for as long
  // as the engine is.
  engine::ScratchDataDir dir_;
  engine::Engine engine_;
  FakeAdverts service_;
  game::SaveLoadData* store_ = nullptr;
  game::AdsTimeCount6* timer_ = nullptr;
  game::AdsManager6* ads_ = nullptr;
};

TEST_F(AdsManagerTest, EachOutcomePaysAndStartsTheCooldownOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    // Who asked decides the cooldown: a finished advert from the coins panel starts it, while one
    // from the results board pays 320 and starts none.
    bool byCoinsMenu;
    int amount;
    // The placement named in the finish report, which may differ from the one asked for; then
    // nothing is paid.
    const char* finishedPlacement;
    AdvertResult result;
    int paid;
    bool cooldown;
  };
  const Case cases[] = {
      {"coins panel, finished", true, 500, "rewardedVideo", AdvertResult::kFinished, 500, true},
      {"coins panel, skipped", true, 500, "rewardedVideo", AdvertResult::kSkipped, 0, false},
      {"coins panel, failed", true, 500, "rewardedVideo", AdvertResult::kFailed, 0, false},
      {"another placement", true, 500, "interstitial", AdvertResult::kFinished, 0, false},
      {"no reward set", true, 0, "rewardedVideo", AdvertResult::kFinished, 0, false},
      {"results board, finished", false, 320, "rewardedVideo", AdvertResult::kFinished, 320, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Coins add up over the cases, so each case compares the difference and not the total.
    const int before = Coins();
    ads_->OnAdvertReady("rewardedVideo");
    // True means an advert was asked for, even with an amount of 0. It also shows that the case
    // before left no request open, whether it was skipped, failed or finished under another
    // placement.
    ASSERT_TRUE(ads_->DoWork(c.amount, c.byCoinsMenu));
    ads_->OnAdvertStart("rewardedVideo");
    ads_->OnAdvertFinish(c.finishedPlacement, c.result);
    EXPECT_EQ(Coins() - before, c.paid);
    EXPECT_EQ(timer_->TimerIsActive, c.cooldown);
    // Ends the countdown and clears its flag by hand; otherwise the cooldown of the first case
    // would still show as active in the next.
    timer_->StopAllRoutines();
    timer_->TimerIsActive = false;
  }
}

// A record edited near the limit: the advert's coins fill it to the top and no further, and that is
// what is saved (it wrapped to a debt before).
TEST_F(AdsManagerTest, AnAdvertPaysUpToTheCoinLimitAndNoFurther) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // From kMax - 100 only 100 of the 500 coins fit; from kMax none do. Both must end exactly at
  // kMax.
  for (const int before : {kMax - 100, kMax}) {
    SCOPED_TRACE(before);
    store_->DataToFromDisk.PlayerCoins = before;
    ads_->OnAdvertReady("rewardedVideo");
    ASSERT_TRUE(ads_->DoWork(500, true));
    ads_->OnAdvertStart("rewardedVideo");
    ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
    EXPECT_EQ(Coins(), kMax);
    // Reads the file back from disk, so a total that is right in memory but saved wrongly would be
    // caught.
    const auto saved = game::ReadPlayerDetails(test::ReadBytes(store_->FilePath()));
    ASSERT_TRUE(saved.details);
    EXPECT_EQ(saved.details->PlayerCoins, kMax);
    timer_->StopAllRoutines();
    timer_->TimerIsActive = false;
  }
}

TEST_F(AdsManagerTest, TwoQuickPressesAndARepeatedFinishPayOnce) {
  ads_->OnAdvertReady("rewardedVideo");
  EXPECT_TRUE(ads_->DoWork(500, true));
  EXPECT_FALSE(ads_->DoWork(500, true)) << "the second press comes before the start report";
  EXPECT_EQ(service_.shown.size(), 1u);
  ads_->OnAdvertStart("rewardedVideo");
  // This report must not open the way for a second request while the first is still running.
  ads_->OnAdvertReady("rewardedVideo");  // a provider that reports ready while one plays
  EXPECT_FALSE(ads_->DoWork(500, true)) << "one advert at a time";
  const int before = Coins();
  ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
  // The first finish used up the request, so this one finds nothing to pay for.
  ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
  EXPECT_EQ(Coins() - before, 500);
}

TEST_F(AdsManagerTest, TheRequestPaysWhatWasAskedWhateverIsSetMeanwhile) {
  ads_->OnAdvertReady("rewardedVideo");
  ASSERT_TRUE(ads_->DoWork(500, true));
  // DoWork has already fixed the amount and the asker for this request. The finish must pay 500
  // and not 20, and still start the cooldown that belongs to the coins panel.
  ads_->RewardedCashAmount = 20;  // the results board setting up its own offer meanwhile
  ads_->CalledByCoinsMenu = false;
  const int before = Coins();
  ads_->OnAdvertStart("rewardedVideo");
  ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
  EXPECT_EQ(Coins() - before, 500);
  EXPECT_TRUE(timer_->TimerIsActive);
}

TEST_F(AdsManagerTest, ReadinessFollowsTheReportsAndARefusalFreesTheRequest) {
  EXPECT_FALSE(ads_->CanWatchAdvert);
  EXPECT_FALSE(ads_->ShowAdvert()) << "nothing ready: nothing asked";
  ads_->OnAdvertReady("rewardedVideo");
  // Ready is a state and not a count, so a repeated report changes nothing.
  ads_->OnAdvertReady("rewardedVideo");
  EXPECT_TRUE(ads_->CanWatchAdvert);
  ASSERT_TRUE(ads_->ShowAdvert());
  ads_->OnAdvertError("no advert is ready");  // refused: no start and no finish will come
  EXPECT_FALSE(ads_->AdvertPending());
  // After a refusal the service reports ready again before the next request is made.
  ads_->OnAdvertReady("rewardedVideo");
  EXPECT_TRUE(ads_->ShowAdvert());
}

TEST_F(AdsManagerTest, TheCooldownCountsDownAndEndsWithOneSecondLeft) {
  ads_->OnAdvertReady("rewardedVideo");
  ads_->DoWork(500, true);
  ads_->OnAdvertStart("rewardedVideo");
  ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
  ASSERT_TRUE(timer_->TimerIsActive);
  timer_->StartTimer();  // a second start must not run a second countdown
  // 50 * 148 frames of 0.02 s make 148 s, which leaves 2 of the 150 s. Two countdowns running
  // together would have reached the end long before.
  for (int i = 0; i < 50 * 148; ++i) engine_.Frame(0.02f);
  EXPECT_TRUE(timer_->TimerIsActive);
  EXPECT_NEAR(timer_->Timer, 2.0f, 0.05f) << "one countdown, counting at the frame rate";
  // 52 more frames are 1.04 s, which takes the timer from about 2 s to just under 1 s, where the
  // cooldown ends.
  for (int i = 0; i < 52; ++i) engine_.Frame(0.02f);
  EXPECT_FALSE(timer_->TimerIsActive);
}

class FakeClock final : public engine::WallClock {
 public:
  std::int64_t NowSeconds() const override { return now; }
  // Stands still unless a test changes it, so time passing in frames and time on the clock can be
  // told apart.
  std::int64_t now = 1'000'000;
};

// The game started again on the same data: its cooldown timer, on a clock the test sets.
struct Restarted {
  // Takes the same directory as the first engine, so the new timer finds the cooldown that was
  // stored there.
  Restarted(const engine::ScratchDataDir& dir, const FakeClock& clock) {
    engine::AddPersistence(eng, *dir.GetStorage());
    eng.CreateLooseScene("services").Instantiate([&](engine::Scene& s) -> engine::Object& {
      engine::Object& o = s.CreateObject("PlayerServices");
      timer = &o.AddComponent<game::AdsTimeCount6>();
      // Set before the first frame, so the time left is worked out from the test's clock and not
      // the machine's.
      timer->Clock = &clock;
      return o;
    });
    eng.Frame(0.02f);
  }
  engine::Engine eng;
  game::AdsTimeCount6* timer = nullptr;
};

TEST_F(AdsManagerTest, TheCooldownOutlastsARestartAndAClockSetBackCannotLengthenIt) {
  FakeClock clock;
  // Set before the advert finishes, so that the end of the cooldown is stored in this clock's
  // time.
  timer_->Clock = &clock;
  ads_->OnAdvertReady("rewardedVideo");
  ads_->DoWork(500, true);
  ads_->OnAdvertStart("rewardedVideo");
  ads_->OnAdvertFinish("rewardedVideo", AdvertResult::kFinished);
  ASSERT_TRUE(timer_->TimerIsActive);
  const std::int64_t start = clock.now;
  struct Case {
    const char* what;
    std::int64_t now;
    bool running;
    float left;
  };
  // A minute later, 150 - 60 = 90 s are left. An hour back, the stored end would be 3750 s away,
  // so the time left is held to the full 150 s and the end is moved to start - 3450.
  const Case cases[] = {
      {"a minute later", start + 60, true, 90.0f},
      {"the clock set back an hour", start - 3600, true, 150.0f},
      {"the clock set forward past the end", start + 400, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock.now = c.now;
    Restarted again(dir_, clock);
    EXPECT_EQ(again.timer->TimerIsActive, c.running);
    if (c.running) {
      EXPECT_NEAR(again.timer->Timer, c.left, 0.1f);
    }
  }
  // Set back and restarted once, the end was brought in: a second restart there finds no more.
  clock.now = start - 3600 + 100;
  // The clock reads start - 3500 and the end is start - 3450, so 50 s are left. Had the earlier
  // restart not stored the nearer end, this would find 150 s again.
  EXPECT_NEAR(Restarted(dir_, clock).timer->Timer, 50.0f, 0.1f);
  // During a run, a clock moved forward past the end ends the cooldown at once.
  clock.now = start + 1000;
  // Two frames are just 0.04 s of play, so only the clock can have ended the cooldown.
  engine_.Frame(0.02f);
  engine_.Frame(0.02f);
  EXPECT_FALSE(timer_->TimerIsActive);
}

TEST(CooldownText, MinutesAndSecondsRoundedDown) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 149.98 s counts as 149, which is 2 * 60 + 29. Negative values show zero and very long ones
  // stop at 99 : 59. NaN and infinity have no whole-number value to convert, so they show zero as
  // well.
  for (const Case c : {Case{149.98f, "02 : 29"}, Case{59.7f, "00 : 59"}, Case{60.0f, "01 : 00"},
                       Case{0.4f, "00 : 00"}, Case{-3.0f, "00 : 00"}, Case{1e9f, "99 : 59"},
                       Case{std::numeric_limits<float>::quiet_NaN(), "00 : 00"},
                       Case{std::numeric_limits<float>::infinity(), "00 : 00"}}) {
    SCOPED_TRACE(c.seconds);
    // Compares the characters, not the pointers. The returned text lives until the end of this
    // statement, which is long enough for the comparison.
    EXPECT_STREQ(game::CooldownText(c.seconds).data(), c.text);
  }
}

}  // namespace
