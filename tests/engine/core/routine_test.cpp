// Timed routines and delayed calls: wake times, ownership, stopping, order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/routine_frames.h"
#include "engine/core/show_for.h"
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

// A routine woken earlier in a frame stops one waiting later in the same frame and starts another
// in its place (its slot, most likely its frame's memory too): the stopped one never runs again and
// the new one wakes only for its own waits.
TEST_F(Routines, AStoppedWaitIsNeverWokenEvenWhenANewRoutineTakesItsPlace) {
  struct Row {
    float wait;
    int frames;  // between wakes
  };
  for (const Row row : {Row{0.0f, 1}, Row{0.1f, 5}}) {
    SCOPED_TRACE(row.wait);
    log.clear();
    engine::RoutineId victim = 0;
    auto stopper = [&]() -> engine::Routine {
      co_await engine::Wait(row.wait);
      owner.StopRoutine(victim);
      owner.StartRoutine(Steps("new", row.wait, 2));
    };
    const long long f = engine::Time::FrameCount();
    owner.StartRoutine(stopper());
    victim = owner.StartRoutine(Steps("victim", row.wait, 3));
    Frames(20);
    const auto at = [&](int wakes) { return "@" + std::to_string(f + wakes * row.frames); };
    EXPECT_EQ(log, (Log{"victim0" + at(0), "new0" + at(1), "new1" + at(2), "newend" + at(3)}));
    EXPECT_EQ(engine.Routines().LiveCount(), 0);
  }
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

// Waits of every length (none, shorter than a frame, on a 1/64 s boundary, a few seconds, and far
// beyond 4 s) from many routines, with uneven frames and stops in between. Each must wake in the
// first frame after the one it was issued in whose game time has reached its end, and the wakes of
// one frame must come in the order the waits were issued.
TEST_F(Routines, MixedWaitsWakeInTheFrameTheyExpireAndInIssueOrder) {
  struct Issued {
    long long frame;
    double time;
    double seconds;
  };
  struct Woken {
    long long frame;
    int index;
  };
  std::vector<Issued> issued;
  std::vector<Woken> woken;
  const float lengths[] = {0.0f, 1e-7f, 0.005f, 1.0f / 64, 0.03f, 0.5f, 3.99f, 4.2f, 7.5f, 0.25f, 2.0f};
  auto loop = [&](int seed) -> engine::Routine {
    for (int k = 0; k < 9; ++k) {
      const float s = lengths[static_cast<size_t>(seed * 7 + k * 5) % std::size(lengths)];
      const int index = static_cast<int>(issued.size());
      issued.push_back({engine.FrameCount(), engine.TimeSinceStart(), s});
      co_await engine::Wait(s);
      woken.push_back({engine.FrameCount(), index});
    }
  };
  std::vector<Owner*> owners;
  for (int i = 0; i < 40; ++i) owners.push_back(&scene.CreateObject("r").AddComponent<Owner>());
  for (int i = 0; i < 20; ++i) owners[static_cast<size_t>(i)]->StartRoutine(loop(i));
  std::vector<double> timeAt{0.0};
  const float frameTimes[] = {0.02f, 0.013f, 0.031f, 1.0f / 60};
  for (int f = 1; f <= 2500; ++f) {
    if (f == 7 || f == 300)  // more start mid-run, from between frames
      for (int i = 20; i < 40; ++i) owners[static_cast<size_t>(i)]->StartRoutine(loop(i + f));
    engine.Frame(frameTimes[f % 4]);
    timeAt.push_back(engine.TimeSinceStart());
  }
  ASSERT_EQ(woken.size(), issued.size()) << "every wait ended";
  for (size_t i = 0; i < woken.size(); ++i) {
    const Woken& w = woken[i];
    const Issued& is = issued[static_cast<size_t>(w.index)];
    long long expected = is.frame + 1;
    while (is.seconds > 0 && timeAt[static_cast<size_t>(expected)] < is.time + is.seconds - 1e-6) ++expected;
    EXPECT_EQ(w.frame, expected) << "wait " << w.index << " of " << is.seconds << " s";
    if (i > 0 && woken[i - 1].frame == w.frame) {
      EXPECT_LT(woken[i - 1].index, w.index) << "frame " << w.frame << " woke out of issue order";
    }
  }
  EXPECT_EQ(engine.Routines().LiveCount(), 0);
}

// A crowd waking every frame, far more than fit one block of a wheel slot or the next frame's lists
// as first sized: zero-second and one-frame waits mixed, and a routine in the middle of the crowd
// stopping every seventh one, some already woken in that frame and some still waiting in it. Every
// wait wakes in the next frame, a frame's wakes come in issue order, and a stopped one never wakes.
TEST_F(Routines, ACrowdWakesInIssueOrderAndItsStoppedOnesStayAsleep) {
  constexpr int kCrowd = 1200;
  constexpr int kStopFrame = 3;
  struct Woken {
    long long frame, issuedIn;
    int issue, who;
  };
  std::vector<Woken> woken;
  int issues = 0;
  // One body per kind of wait: clang 14 crashes splitting a coroutine that picks its wait in a branch.
  auto nextFrameMember = [&](int who) -> engine::Routine {
    for (;;) {
      const long long frame = engine.FrameCount();
      const int issue = issues++;
      co_await engine::NextFrame();
      woken.push_back({engine.FrameCount(), frame, issue, who});
    }
  };
  auto timedMember = [&](int who) -> engine::Routine {
    for (;;) {
      const long long frame = engine.FrameCount();
      const int issue = issues++;
      co_await engine::Wait(kDt);
      woken.push_back({engine.FrameCount(), frame, issue, who});
    }
  };
  std::vector<engine::RoutineId> ids;
  auto stopper = [&]() -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame();
      if (engine.FrameCount() != kStopFrame) continue;
      for (int who = 0; who < kCrowd; who += 7) owner.StopRoutine(ids[static_cast<size_t>(who)]);
    }
  };
  for (int who = 0; who < kCrowd; ++who) {
    if (who == kCrowd / 2) owner.StartRoutine(stopper());
    ids.push_back(owner.StartRoutine(who % 3 != 0 ? nextFrameMember(who) : timedMember(who)));
  }
  Frames(6);
  std::vector<long long> lastWake(kCrowd, -1);
  for (size_t i = 0; i < woken.size(); ++i) {
    const Woken& w = woken[i];
    ASSERT_EQ(w.frame, w.issuedIn + 1) << "routine " << w.who;
    if (i > 0 && woken[i - 1].frame == w.frame) {
      ASSERT_LT(woken[i - 1].issue, w.issue) << "frame " << w.frame << " woke out of issue order";
    }
    lastWake[static_cast<size_t>(w.who)] = w.frame;
  }
  for (int who = 0; who < kCrowd; ++who) {
    // Those after the stopper in the crowd were stopped before their wake in that frame.
    const long long expected = who % 7 != 0 ? 6 : who < kCrowd / 2 ? kStopFrame : kStopFrame - 1;
    EXPECT_EQ(lastWake[static_cast<size_t>(who)], expected) << "routine " << who;
  }
  EXPECT_EQ(engine.Routines().LiveCount(), kCrowd - (kCrowd + 6) / 7 + 1);
}

TEST_F(Routines, StoppingAnOwnerWithManyRoutinesLeavesTheOthersRunning) {
  Owner& other = scene.CreateObject("other").AddComponent<Owner>();
  for (int i = 0; i < 50; ++i) {
    owner.StartRoutine(Steps("a", 0.1f * static_cast<float>(i % 7), 3));
    other.StartRoutine(Steps("b", 5.0f, 1));
  }
  Frames(3);
  owner.StopAllRoutines();
  EXPECT_EQ(engine.Routines().LiveCount(), 50);
  log.clear();
  Frames(300);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bend@250"), 50) << "the other owner's routines still wake";
  EXPECT_EQ(log.size(), 50u) << "the stopped owner's routines never wake";
  EXPECT_EQ(engine.Routines().LiveCount(), 0);
}

}  // namespace

namespace {

// A delayed call kept with KeepInvoke lives through its owner's StopAllRoutines (a later touch on a
// panel must not cancel a scheduled close) but still ends by its id, deactivation or destruction.
struct KeptCase {
  const char* name;
  bool kept;
  enum { StopAll, CancelById, Deactivate, Unkeep } action;
  bool runs;
};

class KeptInvoke : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptInvoke, EndsOnlyTheWaysItShould) {
  const KeptCase& c = GetParam();
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("test");
  engine::Object& object = scene.CreateObject("o");
  Owner& owner = object.AddComponent<Owner>();
  int calls = 0;
  const engine::RoutineId call = owner.Invoke([&] { ++calls; }, 0.3f);
  int otherSteps = 0;
  const engine::RoutineId other = owner.Invoke([&] { ++otherSteps; }, 0.3f);
  if (c.kept) owner.KeepInvoke(call);
  engine.Frame(kDt);
  switch (c.action) {
    case KeptCase::StopAll:
      owner.StopAllRoutines();
      break;
    case KeptCase::CancelById:
      owner.CancelInvoke(call);
      break;
    case KeptCase::Deactivate:
      object.SetActive(false);
      break;
    case KeptCase::Unkeep:
      owner.KeepInvoke(call, false);
      owner.StopAllRoutines();
      break;
  }
  EXPECT_EQ(owner.IsRunning(call), c.runs);
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_EQ(calls, c.runs ? 1 : 0);
  EXPECT_FALSE(owner.IsRunning(call));
  // The other, unkept call of the same owner is stopped by everything but a cancel of the first.
  EXPECT_EQ(otherSteps, c.action == KeptCase::CancelById ? 1 : 0);
  EXPECT_FALSE(owner.IsRunning(other));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptInvoke,
    ::testing::Values(KeptCase{"KeptSurvivesStopAll", true, KeptCase::StopAll, true},
                      KeptCase{"UnkeptEndsByStopAll", false, KeptCase::StopAll, false},
                      KeptCase{"KeptCancelledById", true, KeptCase::CancelById, false},
                      KeptCase{"KeptEndsWithDeactivation", true, KeptCase::Deactivate, false},
                      KeptCase{"UnkeepThenStopAll", true, KeptCase::Unkeep, false}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Routine frames come back from a pool: a routine started after another of its kind has ended takes
// that frame's memory, so steady play allocates none; frames too big for the pool use the heap.
TEST(RoutineFrames, FreedFramesAreReusedBySizeClass) {
  struct Case {
    const char* name;
    std::size_t size, again;
    bool reused;
  };
  const Case cases[] = {
      {"same size", 200, 200, true},
      {"same class", 130, 150, true},
      {"another class", 100, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* first = engine::routine_frames::Allocate(c.size);
    engine::routine_frames::Free(first, c.size);
    void* second = engine::routine_frames::Allocate(c.again);
    EXPECT_EQ(second == first, c.reused);  // `first` is still kept when another class is asked for
    engine::routine_frames::Free(second, c.again);
  }
  // Beyond the largest class a frame goes straight back to the heap.
  const std::size_t kept = engine::routine_frames::KeptCount();
  engine::routine_frames::Free(engine::routine_frames::Allocate(100000), 100000);
  EXPECT_EQ(engine::routine_frames::KeptCount(), kept);
}

TEST_F(Routines, AnObjectShownForSecondsGoesOffThenAndAGoneOneIsLeftAlone) {
  engine::Object& shown = scene.CreateObject("effect");
  shown.SetActive(false);
  engine::Object& doomed = scene.CreateObject("doomed");
  owner.StartRoutine(engine::ShowForSeconds(shown, 0.5f));
  owner.StartRoutine(engine::ShowForSeconds(doomed, 0.5f));
  EXPECT_TRUE(shown.ActiveSelf());
  engine::Destroy(doomed);
  Frames(24);
  EXPECT_TRUE(shown.ActiveSelf());
  Frames(1);
  EXPECT_FALSE(shown.ActiveSelf());
}

// The earliest time a waiting routine may be due, as a window asks before it sleeps on a still screen:
// never later than the wake itself (a sleep past it would make the routine late), close before it.
TEST_F(Routines, NextWakeIsNeverAfterTheDueWakeAndNoneWithNothingWaiting) {
  Frames(1);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(engine.Routines().NextWakeAt(), inf) << "nothing waits";
  struct Case {
    const char* name;
    float wait;  // 0: the next frame
  };
  for (const Case c : {Case{"next frame", 0}, Case{"within the wheel", 2.5f}, Case{"beyond it", 9.0f}}) {
    SCOPED_TRACE(c.name);
    const double now = engine.TimeSinceStart();
    owner.StartRoutine([](float s) -> engine::Routine { co_await engine::Wait(s); }(c.wait));
    const double next = engine.Routines().NextWakeAt();
    EXPECT_LE(next, now + c.wait);
    EXPECT_GE(next, now + c.wait - 1.0 / 64);
    Frames(static_cast<int>(std::ceil(c.wait / kDt)) + 1);  // woken and ended
    EXPECT_EQ(engine.Routines().NextWakeAt(), inf);
  }
  const double now = engine.TimeSinceStart();
  const engine::RoutineId stopped =
      owner.StartRoutine([]() -> engine::Routine { co_await engine::Wait(1); }());
  owner.StartRoutine([]() -> engine::Routine { co_await engine::Wait(3); }());
  owner.StopRoutine(stopped);
  EXPECT_LE(engine.Routines().NextWakeAt(), now + 3) << "a stopped one may still count, never a later one";
}

}  // namespace
