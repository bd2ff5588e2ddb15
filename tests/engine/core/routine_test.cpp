// Timed routines and delayed calls: wake times, ownership, stopping, order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace {

constexpr float kDt = 0.02f;
using Log = std::vector<std::string>;

struct Owner : engine::Component {};

class Routines : public ::testing::Test {
 protected:
  Log log;
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("test");
  engine::Object& object = scene.CreateObject("o");
  Owner& owner = object.AddComponent<Owner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  engine::Routine Steps(std::string name, float wait, int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back(name + std::to_string(i) + "@" + std::to_string(engine::Time::FrameCount()));
      co_await engine::Wait(wait);
    }
    log.push_back(name + "end@" + std::to_string(engine::Time::FrameCount()));
  }
};

TEST_F(Routines, RunsSynchronouslyToFirstWaitThenWakesWhenGameTimeIsReached) {
  Frames(1);  // frame 1 (t = 0.02)
  owner.StartRoutine(Steps("r", 1.0f, 1));
  EXPECT_EQ(log, (Log{"r0@1"}));
  Frames(49);  // t = 1.00: not yet 0.02 + 1.0
  EXPECT_EQ(log.size(), 1u);
  Frames(1);  // frame 51, t = 1.02
  EXPECT_EQ(log, (Log{"r0@1", "rend@51"}));
}

TEST_F(Routines, ZeroWaitAndNextFrameResumeInTheFollowingFrame) {
  owner.StartRoutine(Steps("z", 0.0f, 2));
  Frames(2);
  EXPECT_EQ(log, (Log{"z0@0", "z1@1", "zend@2"}));
}

TEST_F(Routines, EqualWakeTimesResumeInIssueOrder) {
  owner.StartRoutine(Steps("b", 0.5f, 1));
  owner.StartRoutine(Steps("a", 0.5f, 1));
  Frames(30);
  EXPECT_EQ(log, (Log{"b0@0", "a0@0", "bend@25", "aend@25"}));
}

struct Case {
  const char* name;
  std::function<void(engine::Object&, engine::Object& parent, Owner&)> end;
  bool runsOn;  // the routine survives this
};

TEST_F(Routines, EndWithTheirObjectsActivationAndAreNotResumedLater) {
  const Case cases[] = {
      {"deactivate owner", [](engine::Object& o, engine::Object&, Owner&) { o.SetActive(false); }, false},
      {"deactivate parent", [](engine::Object&, engine::Object& p, Owner&) { p.SetActive(false); }, false},
      {"destroy owner", [](engine::Object& o, engine::Object&, Owner&) { engine::Destroy(o); }, false},
      {"destroy component", [](engine::Object&, engine::Object&, Owner& c) { engine::Destroy(c); }, false},
      {"stop all", [](engine::Object&, engine::Object&, Owner& c) { c.StopAllRoutines(); }, false},
      {"disable component only", [](engine::Object&, engine::Object&, Owner& c) { c.SetEnabled(false); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object& parent = scene.CreateObject("p");
    engine::Object& o = scene.CreateObject("child", &parent);
    engine::Handle<engine::Object> handle = o;
    Owner& own = o.AddComponent<Owner>();
    log.clear();
    own.StartRoutine(Steps("r", 0.1f, 3));
    Frames(1);
    c.end(o, parent, own);
    Frames(30);
    parent.SetActive(true);
    if (handle) handle->SetActive(true);
    Frames(30);
    const long long start = engine::Time::FrameCount() - 61;
    if (c.runsOn) {
      EXPECT_EQ(log, (Log{"r0@" + std::to_string(start), "r1@" + std::to_string(start + 5),
                          "r2@" + std::to_string(start + 10), "rend@" + std::to_string(start + 15)}));
    } else {
      EXPECT_EQ(log, (Log{"r0@" + std::to_string(start)}));
    }
    engine::Destroy(parent);
    Frames(1);
  }
  EXPECT_EQ(engine.Routines().LiveCount(), 0);
}

TEST_F(Routines, StopAllStopsOnlyTheCallersRoutines) {
  engine::Object& other = scene.CreateObject("other");
  Owner& second = other.AddComponent<Owner>();
  owner.StartRoutine(Steps("mine", 0.1f, 1));
  second.StartRoutine(Steps("theirs", 0.1f, 1));
  second.StopAllRoutines();
  Frames(10);
  EXPECT_EQ(log, (Log{"mine0@0", "theirs0@0", "mineend@5"}));
}

TEST_F(Routines, StartingNeedsAnActiveObjectNotAnEnabledComponent) {
  owner.SetEnabled(false);
  EXPECT_NE(owner.StartRoutine(Steps("disabled", 1, 1)), 0u);
  object.SetActive(false);
  EXPECT_EQ(owner.StartRoutine(Steps("inactive", 0, 1)), 0u);
  EXPECT_EQ(log, (Log{"disabled0@0"}));
  EXPECT_EQ(engine.Routines().LiveCount(), 0) << "deactivation ended the disabled component's routine";
}

TEST_F(Routines, AwakeMayStartRoutines) {
  struct Starter : engine::Component {
    int* ticks = nullptr;
    void Awake() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
      co_await engine::NextFrame();
      ++*ticks;
    }
  };
  int ticks = 0;
  scene.Instantiate([&](engine::Scene& s) {
    s.CreateObject("s").AddComponent<Starter>().ticks = &ticks;
    return 0;
  });
  Frames(2);
  EXPECT_EQ(ticks, 1);
}

TEST_F(Routines, NestedStartAndSelfStopAreSafe) {
  auto inner = [&]() -> engine::Routine {
    log.push_back("inner");
    co_await engine::Wait(0.1f);
    log.push_back("inner2");
  };
  auto outer = [&]() -> engine::Routine {
    owner.StartRoutine(inner());  // runs to its first wait inside this one
    log.push_back("outer");
    co_await engine::NextFrame();
    owner.StopAllRoutines();  // stops itself while running: ends at its next suspension
    log.push_back("after stop");
    co_await engine::NextFrame();
    log.push_back("never");
  };
  owner.StartRoutine(outer());
  Frames(3);
  EXPECT_EQ(log, (Log{"inner", "outer", "after stop"})) << "inner was stopped by the stop-all too";
  EXPECT_EQ(engine.Routines().LiveCount(), 0);
}

TEST_F(Routines, DelayedCallsFireOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  owner.Invoke([&] { ++fired; }, 0.1f);
  const engine::RoutineId id = owner.Invoke([&] { ++cancelled; }, 0.1f);
  EXPECT_TRUE(owner.IsRunning(id));
  owner.CancelInvoke(id);
  EXPECT_FALSE(owner.IsRunning(id));
  Frames(20);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(Routines, GameTimeKeepsRunningSoLongWaitsExpireOnTime) {
  owner.StartRoutine(Steps("r", 4.0f, 1));
  Frames(200);
  EXPECT_EQ(log.back(), "rend@200");
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 4.0f, 1e-4f);
}

}  // namespace
