// The local advert service: outcomes and callback order in game time, and what its scene may show.
#include "engine/platform/local_adverts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class LogListener final : public AdvertListener {
 public:
  explicit LogListener(Log& log) : log_(log) {}
  std::function<void()> onFinish;

  void OnAdvertReady(std::string_view p) override { log_.push_back("ready " + std::string(p)); }
  void OnAdvertError(std::string_view m) override { log_.push_back("error " + std::string(m)); }
  void OnAdvertStart(std::string_view p) override { log_.push_back("start " + std::string(p)); }
  void OnAdvertFinish(std::string_view p, AdvertResult r) override {
    log_.push_back("finish " + std::string(p) + " " + ToString(r));
    if (onFinish) onFinish();
  }

 private:
  Log& log_;
};

constexpr float kFrame = 0.1f;  // game seconds a frame; the service counts frame times only

struct Harness {
  explicit Harness(AdvertMode mode) {
    LocalAdvertSettings s;
    s.mode = mode;
    s.placements = {"rewardedVideo"};
    s.loadSeconds = 0.95f;  // a whole number of frames would sit on a float rounding edge
    s.lengthSeconds = 15.0f;
    s.skipAfterSeconds = 5.0f;
    ads = &AddLocalAdverts(engine, s);
    ads->AddListener(listener);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
  }
  void Ready() {
    ads->Initialize("1234567", true);
    Run(1.0f);
  }
  Engine engine;
  LocalAdverts* ads = nullptr;
  Log log;
  LogListener listener{log};
};

TEST(LocalAdverts, OutcomesReachTheListenerInOrder) {
  struct Case {
    const char* name;
    AdvertMode mode;
    std::function<void(Harness&)> play;
    Log log;
  } cases[] = {
      {"finished, then closed, then the next one loads",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("rewardedVideo");
         h.Run(14.9f);
         EXPECT_FALSE(h.ads->CanClose());
         EXPECT_FALSE(h.ads->Close());
         h.Run(0.2f);
         EXPECT_TRUE(h.ads->CanClose());
         EXPECT_TRUE(h.ads->Close());
         h.Run(1.0f);
       },
       {"ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo finished",
        "ready rewardedVideo"}},
      {"skipped after 5 s, not before",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("rewardedVideo");
         h.Run(4.9f);
         EXPECT_FALSE(h.ads->CanSkip());
         EXPECT_FALSE(h.ads->Skip());
         h.Run(0.2f);
         EXPECT_TRUE(h.ads->Skip());
         EXPECT_FALSE(h.ads->Playback().showing);  // skipping dismisses the advert at once
         h.Run(20.0f);
       },
       {"ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo skipped", "ready rewardedVideo"}},
      {"failed mid-way",
       AdvertMode::kFail,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("rewardedVideo");
         h.Run(7.4f);
         EXPECT_TRUE(h.ads->Playback().showing);
         h.Run(0.2f);
         EXPECT_FALSE(h.ads->Playback().showing);
         h.Run(1.0f);
       },
       {"ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo failed", "ready rewardedVideo"}},
      {"unavailable",
       AdvertMode::kNone,
       [](Harness& h) {
         h.ads->Initialize("1234567", true);
         EXPECT_FALSE(h.ads->IsInitialized());
         h.Run(2.0f);
         h.ads->Show("rewardedVideo");
         h.Run(20.0f);
       },
       {"error adverts are not available", "error adverts are not initialised (rewardedVideo)"}},
      {"show before ready",
       AdvertMode::kOk,
       [](Harness& h) {
         h.ads->Initialize("1234567", true);
         h.ads->Show("rewardedVideo");
         h.Run(20.0f);
       },
       {"error no advert is ready (rewardedVideo)", "ready rewardedVideo"}},
      {"a second show during one is refused",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("rewardedVideo");
         h.ads->Show("rewardedVideo");  // the same frame: a double press
         h.Run(3.0f);
         h.ads->Show("rewardedVideo");
         h.Run(12.5f);
         h.ads->Show("rewardedVideo");  // ended but not closed: still on screen
         h.Run(1.0f);
       },
       {"ready rewardedVideo", "start rewardedVideo", "error an advert is already showing (rewardedVideo)",
        "error an advert is already showing (rewardedVideo)", "finish rewardedVideo finished",
        "error an advert is already showing (rewardedVideo)"}},
      {"finish reported once",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("rewardedVideo");
         h.Run(40.0f);
         EXPECT_FALSE(h.ads->Skip());  // too late to skip an advert that finished
         EXPECT_TRUE(h.ads->Close());
         EXPECT_FALSE(h.ads->Close());
         h.Run(0.5f);
       },
       {"ready rewardedVideo", "start rewardedVideo", "finish rewardedVideo finished"}},
      {"unknown placement",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Show("interstitial");
         h.Run(1.0f);
       },
       {"ready rewardedVideo", "error unknown placement (interstitial)"}},
      {"initialising twice loads once",
       AdvertMode::kOk,
       [](Harness& h) {
         h.Ready();
         h.ads->Initialize("1234567", true);
         h.Run(2.0f);
       },
       {"ready rewardedVideo"}},
      {"no game identifier",
       AdvertMode::kOk,
       [](Harness& h) {
         h.ads->Initialize("", true);
         h.Run(2.0f);
         EXPECT_FALSE(h.ads->IsInitialized());
       },
       {"error no game identifier"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(c.mode);
    c.play(h);
    EXPECT_EQ(h.log, c.log);
  }
}

TEST(LocalAdverts, ThePlaybackTellsTheSceneWhatToDraw) {
  Harness h(AdvertMode::kOk);
  h.Ready();
  EXPECT_TRUE(h.ads->Ready());
  EXPECT_FALSE(h.ads->Playback().showing);
  EXPECT_FLOAT_EQ(h.ads->TimeLeft(), 0);
  h.ads->Show("rewardedVideo");
  EXPECT_TRUE(h.ads->Playback().showing);  // at once, so the scene can open in the same frame
  EXPECT_EQ(h.ads->Playback().placement, "rewardedVideo");
  h.Run(2.0f);
  EXPECT_NEAR(h.ads->TimeLeft(), 13.0f, 1e-3);
  EXPECT_NEAR(h.ads->SkipIn(), 3.0f, 1e-3);
  EXPECT_FALSE(h.ads->CanSkip());
  h.Run(3.1f);
  EXPECT_TRUE(h.ads->CanSkip());
  EXPECT_FLOAT_EQ(h.ads->SkipIn(), 0);
  h.Run(10.5f);
  EXPECT_TRUE(h.ads->Playback().ended);
  EXPECT_FLOAT_EQ(h.ads->TimeLeft(), 0);
  EXPECT_FALSE(h.ads->CanSkip());
  EXPECT_TRUE(h.ads->CanClose());
}

TEST(LocalAdverts, ListenersAreCalledOnceEachAndNeverAfterTheyAreGone) {
  Harness h(AdvertMode::kOk);
  Log second;
  auto late = std::make_unique<LogListener>(second);
  h.ads->AddListener(*late);
  h.ads->AddListener(*late);  // registering twice is one registration
  h.Ready();
  EXPECT_EQ(second, (Log{"ready rewardedVideo"}));

  // A listener that goes away inside a callback: the other listeners still hear it, it hears no more.
  h.listener.onFinish = [&] { late.reset(); };
  h.ads->Show("rewardedVideo");
  h.Run(15.5f);
  EXPECT_TRUE(h.ads->Close());
  h.Run(1.0f);
  EXPECT_EQ(h.log.back(), "ready rewardedVideo");
  EXPECT_EQ(late, nullptr);
  EXPECT_EQ(second, (Log{"ready rewardedVideo", "start rewardedVideo"}));

  h.ads->RemoveListener(h.listener);
  h.ads->Show("rewardedVideo");
  h.Run(1.0f);
  EXPECT_EQ(h.log.back(), "ready rewardedVideo");
}

TEST(LocalAdverts, ModesParseFromTheCommandLineWords) {
  for (AdvertMode m : {AdvertMode::kOk, AdvertMode::kFail, AdvertMode::kNone}) {
    AdvertMode parsed = AdvertMode::kOk;
    EXPECT_TRUE(ParseAdvertMode(ToString(m), parsed));
    EXPECT_EQ(parsed, m);
  }
  AdvertMode unchanged = AdvertMode::kFail;
  EXPECT_FALSE(ParseAdvertMode("OK", unchanged));
  EXPECT_FALSE(ParseAdvertMode("", unchanged));
  EXPECT_EQ(unchanged, AdvertMode::kFail);
}

}  // namespace
}  // namespace engine
