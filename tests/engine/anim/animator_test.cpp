// Animator behaviour through real frames: triggers and the transitions they fire, pending and reset
// triggers, any-state transitions, direct play by name, speed, cross-fades, controller swaps,
// clip events, and the animation pass's place between Update and LateUpdate.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/common/recorder.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Interpolation;
using engine::TrackProperty;
using engine::Vec3;

// A clip that holds child "A" at x = `x` (absolute, so the pose names the state).
std::shared_ptr<AnimationClip> Hold(const char* name, float x, bool loop = true) {
  auto clip = AnimationClip::Make(name, 1.0f, loop);
  // One key at time 0 keeps the pose the same at every playback time, so x depends on the state
  // alone. The last argument, false, makes the value absolute; the controller swap test passes
  // true to apply a track relative to the rest pose.
  clip->AddTrack("A", TrackProperty::Position, {{0, Vec3{x, 0, 0}}}, Interpolation::Linear, false);
  return clip;
}

// Idle <-> Run by "GoToRun"/"GoToIdle"; "GoToCaught" from any state; Win only by Play; "Unused" is
// declared but fires nothing. Instant transitions, so the pose shows the state at once.
std::shared_ptr<const AnimatorController> Controller() {
  auto c = AnimatorController::Make();
  const int idle = c->AddState("Idle", Hold("idle", 1));
  // The 2 is the state's own speed, which SpeedScalesTime multiplies with the animator's. It
  // cannot show in the pose, since the clip holds still.
  const int run = c->AddState("Run", Hold("run", 2), 2.0f);
  const int caught = c->AddState("Caught", Hold("caught", 3));
  c->AddState("Win", Hold("win", 4, false));
  c->AddTransition(idle, "GoToRun", run, 0);
  c->AddTransition(run, "GoToIdle", idle, 0);
  c->AddAnyStateTransition("GoToCaught", caught, 0);
  // A transition declares the trigger it names, so only this one, named by none, has to be added
  // by itself.
  c->AddTrigger("Unused");
  return c;
}

// Members initialise in this order, and each reference below is made from an earlier member: the
// engine must stay first and "A" must come after its parent. Tests that need other transitions
// call SetController again before the first frame.
struct Rig {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("s");
  engine::Object& root = scene.CreateObject("Root");
  engine::Object& a = scene.CreateObject("A", &root);
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  Rig() { animator.SetController(Controller()); }
  void Frame(float dt = 0.02f) { engine.Frame(dt); }
  float X() const { return a.GetTransform().LocalPosition().x; }
};

TEST(Animator, ControllerBehaviour) {
  struct Step {
    std::function<void(engine::Animator&)> act;
    const char* state;  // after one frame
    std::vector<const char*> pending;
  };
  // The steps of a case run in order on one rig, so states and pending triggers carry over from
  // step to step; each case starts with a new rig.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  auto trigger = [](const char* t) { return [t](engine::Animator& a) { EXPECT_TRUE(a.SetTrigger(t)); }; };
  auto nothing = [](engine::Animator&) {};
  // The third case shows that a frame takes one transition at most here: GoToIdle waits in Idle,
  // GoToRun then moves to Run with GoToIdle still pending after that frame, and only the next
  // frame, with nothing newly set, goes back to Idle.
  const Case cases[] = {
      {"starts in the default state", {{nothing, "Idle", {}}}},
      {"a trigger fires its transition and is consumed", {{trigger("GoToRun"), "Run", {}}}},
      {"a trigger with no transition from here stays pending, and fires once one exists",
       {{trigger("GoToIdle"), "Idle", {"GoToIdle"}},
        {trigger("GoToRun"), "Run", {"GoToIdle"}},
        {nothing, "Idle", {}}}},
      {"reset all leaves none pending",
       {{trigger("GoToIdle"), "Idle", {"GoToIdle"}},
        {[](engine::Animator& a) {
           // GoToIdle is pending from the step before. Had it survived the reset, the last step's
           // frame would take Run back to Idle instead of staying in Run.
           a.ResetAllTriggers();
           a.SetTrigger("GoToRun");
         },
         "Run",
         {}},
        {nothing, "Run", {}}}},
      {"reset one",
       {{[](engine::Animator& a) {
           a.SetTrigger("GoToRun");
           a.ResetTrigger("GoToRun");
         },
         "Idle",
         {}}}},
      {"any-state transition from every state",
       {{trigger("GoToCaught"), "Caught", {}},
        {[](engine::Animator& a) { a.Play("Win"); }, "Win", {}},
        {trigger("GoToCaught"), "Caught", {}}}},
      {"an any-state transition into the playing state waits",
       {{trigger("GoToCaught"), "Caught", {}}, {trigger("GoToCaught"), "Caught", {"GoToCaught"}}}},
      {"play by full name, without touching triggers",
       {{[](engine::Animator& a) {
           // Accepted because it is declared, yet no transition can consume it, so finding it
           // still pending after the frame shows that Play left it alone.
           a.SetTrigger("Unused");
           EXPECT_TRUE(a.Play("Base Layer.Win"));
           EXPECT_EQ(a.CurrentStateName(), "Win");  // at once, not at the next frame
           EXPECT_EQ(a.CurrentStateFullName(), "Base Layer.Win");
         },
         "Win",
         {"Unused"}}}},
      {"unknown names change nothing",
       {{[](engine::Animator& a) {
           EXPECT_FALSE(a.Play("Base Layer.Nowhere"));
           EXPECT_FALSE(a.SetTrigger("GoNowhere"));
           EXPECT_FALSE(a.HasTrigger("GoNowhere"));
           EXPECT_TRUE(a.HasTrigger("Unused"));
         },
         "Idle",
         {}}}},
  };
  // A trigger added to Controller() belongs here too, or one left pending would go unnoticed.
  // Expected lists are compared element by element, so a step with several pending names must give
  // them in this order.
  const char* const allTriggers[] = {"GoToIdle", "GoToRun", "GoToCaught", "Unused"};
  const std::pair<const char*, float> poseOf[] = {{"Idle", 1}, {"Run", 2}, {"Caught", 3}, {"Win", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i);
      c.steps[i].act(rig.animator);
      rig.Frame();
      EXPECT_EQ(rig.animator.CurrentStateName(), c.steps[i].state);
      std::vector<const char*> pending;
      for (const char* t : allTriggers)
        if (rig.animator.IsTriggerSet(t)) pending.push_back(t);
      // Compared as std::string because comparing const char* would compare addresses, not the
      // names.
      EXPECT_EQ(std::vector<std::string>(pending.begin(), pending.end()),
                std::vector<std::string>(c.steps[i].pending.begin(), c.steps[i].pending.end()));
      for (auto [state, x] : poseOf) {
        if (rig.animator.CurrentStateName() == state) {
          EXPECT_FLOAT_EQ(rig.X(), x);
        }
      }
    }
  }
}

TEST(Animator, SpeedScalesTime) {
  struct Case {
    float animatorSpeed;
    const char* trigger;  // Run plays at twice its clip's speed
    double expectSeconds;
  };
  // Expected time is 5 frames x 0.02 s x animator speed x state speed: 1.5 in Run gives 0.1 x 1.5
  // x 2 = 0.3. A NaN speed is expected to leave the time at 0, as speed 0 does.
  const Case cases[] = {{1, nullptr, 0.1},   {0.5f, nullptr, 0.05},  {0, nullptr, 0},
                        {1, "GoToRun", 0.2}, {1.5f, "GoToRun", 0.3}, {std::nanf(""), nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animatorSpeed << (c.trigger ? " run" : " idle"));
    Rig rig;
    if (c.trigger) rig.animator.SetTrigger(c.trigger);
    rig.Frame();  // enters the state (its first frame)
    // Set only after the entering frame, which leaves the state at time 0, so exactly the five
    // frames below are measured.
    rig.animator.speed = c.animatorSpeed;
    for (int i = 0; i < 5; ++i) rig.Frame();
    EXPECT_NEAR(rig.animator.CurrentStateTime(), c.expectSeconds, 1e-6);
  }
}

// Held in the middle of a cross-fade with another trigger waiting: nothing moves or fires until it is
// let go, and then it goes on from where it stood.
TEST(Animator, HeldKeepsPoseTimeAndTriggersUntilLetGo) {
  auto c = AnimatorController::Make();
  const int idle = c->AddState("Idle", Hold("idle", 1));
  const int run = c->AddState("Run", Hold("run", 2));
  c->AddTransition(idle, "GoToRun", run, 0.1f);
  c->AddTransition(run, "GoToIdle", idle, 0);
  Rig rig;
  rig.animator.SetController(c);
  rig.Frame();
  rig.animator.SetTrigger("GoToRun");
  rig.Frame();
  rig.Frame();  // 1.2: a fifth of the way
  const float x = rig.X();
  const double time = rig.animator.CurrentStateTime();
  rig.animator.held = true;
  rig.animator.SetTrigger("GoToIdle");
  // Ten frames are 0.2 s, twice the length of the fade, so an animator that ignored held would
  // have finished it and moved x.
  for (int i = 0; i < 10; ++i) rig.Frame();
  EXPECT_EQ(rig.X(), x);
  EXPECT_EQ(rig.animator.CurrentStateTime(), time);
  EXPECT_TRUE(rig.animator.IsInTransition());
  EXPECT_TRUE(rig.animator.IsTriggerSet("GoToIdle"));
  rig.animator.held = false;
  rig.Frame();
  // The fade into Run was unfinished, but Run has been the current state since its trigger fired,
  // so Run's instant transition to Idle applies straight away.
  EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");  // the waiting trigger fires at once
  EXPECT_FALSE(rig.animator.IsTriggerSet("GoToIdle"));
}

TEST(Animator, CrossFadeBlendsFromThePoseAtTheTransition) {
  auto c = AnimatorController::Make();
  const int idle = c->AddState("Idle", Hold("idle", 1));
  const int run = c->AddState("Run", Hold("run", 2));
  c->AddTransition(idle, "GoToRun", run, 0.1f);
  Rig rig;
  rig.animator.SetController(c);
  rig.Frame();
  rig.animator.SetTrigger("GoToRun");
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    rig.Frame();
    xs.push_back(rig.X());
    if (i == 0) {
      EXPECT_TRUE(rig.animator.IsInTransition());
    }
  }
  // The fade takes 0.1 / 0.02 = 5 frames. The frame that fires the trigger still shows the old
  // pose (weight 0), each later one adds 0.2, and the seventh shows that x stays at 2 once the
  // fade is over.
  const float expect[] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expect[i], 1e-4f) << "frame " << i;
  EXPECT_FALSE(rig.animator.IsInTransition());
  EXPECT_EQ(rig.animator.CurrentStateName(), "Run");  // the state switches at once, the pose follows
}

TEST(Animator, ControllerSwapRestsTheOldPoseClearsTriggersAndStartsTheNewDefault) {
  Rig rig;
  rig.a.GetTransform().SetLocalScale(Vec3{3});
  rig.animator.SetTrigger("GoToRun");
  rig.Frame();
  rig.animator.SetTrigger("GoToIdle");
  // Both controllers declare "Unused", so the pending count of 0 after the swap means the triggers
  // were cleared, not merely that their names became unknown.
  rig.animator.SetTrigger("Unused");

  auto other = AnimatorController::Make();
  auto grow = AnimationClip::Make("grow", 1.0f, true);
  grow->AddTrack("A", TrackProperty::Scale, {{0, Vec3{2}}}, Interpolation::Linear, true);
  other->AddState("Grow", grow);
  other->AddTrigger("Unused");
  rig.animator.SetController(other);
  EXPECT_EQ(rig.X(), 0.0f);  // the old controller's channel is back at rest at once
  EXPECT_EQ(rig.animator.PendingTriggerCount(), 0);
  rig.Frame();
  EXPECT_EQ(rig.animator.CurrentStateName(), "Grow");
  // The rest scale of 3 set at the top, times the track's 2. Removing the controller below must
  // bring back 3, not 1.
  EXPECT_EQ(rig.a.GetTransform().LocalScale(), Vec3{6});  // relative to the rest scale
  EXPECT_FALSE(rig.animator.HasTrigger("GoToRun"));

  rig.animator.SetController(nullptr);
  EXPECT_EQ(rig.a.GetTransform().LocalScale(), Vec3{3});
  EXPECT_EQ(rig.animator.CurrentStateName(), "");
  rig.Frame();  // and nothing runs
}

TEST(Animator, EventsReachTheHandlerAsPlaybackPassesThem) {
  auto clip = Hold("beat", 0, true);
  clip->AddEvent(0.05f, "step");
  auto c = AnimatorController::Make();
  c->AddState("Beat", clip, 1.0f);
  Rig rig;
  rig.animator.SetController(c);
  std::vector<long long> frames;
  rig.animator.onEvent = [&](const engine::ClipEvent& e) {
    EXPECT_EQ(e.name, "step");
    frames.push_back(engine::Time::FrameCount());
  };
  for (int i = 0; i < 120; ++i) rig.Frame(0.02f);  // 2.4 s: three passes of 0.05 (t = 0.05, 1.05, 2.05)
  // Frame n plays time (n - 1) x 0.02, as the first only enters the state. Frame 3 is at 0.04 and
  // frame 4 at 0.06, so 0.05 is passed in frame 4, then once every 50 frames.
  EXPECT_EQ(frames, (std::vector<long long>{4, 54, 104}));
}

TEST(Animator, PassRunsAfterUpdateAndRoutinesAndBeforeLateUpdate) {
  // Declared before the rig so that it is destroyed after it: the recorder keeps a reference and
  // would append any hook it receives while the engine is torn down.
  test::Log log;
  Rig rig;
  auto& rec = rig.root.AddComponent<test::Recorder>(log, "R");
  rec.onUpdate = [&](test::Recorder&) {
    rig.animator.SetTrigger("GoToRun");
    log.push_back("x=" + std::to_string(static_cast<int>(rig.X())));
  };
  rec.onLateUpdate = [&](test::Recorder&) {
    log.push_back(rig.animator.CurrentStateName() + " x=" + std::to_string(static_cast<int>(rig.X())));
  };
  rig.Frame();
  rig.Frame();
  // In the first frame Update still reads x=0, and LateUpdate already sees the pose of the trigger
  // that Update set, which places the pass between them.
  const test::Log expect{"R.Awake", "R.OnEnable",    "R.Start",  "R.Update", "x=0",          "R.LateUpdate",
                         "Run x=2", "R.FixedUpdate", "R.Update", "x=2",      "R.LateUpdate", "Run x=2"};
  EXPECT_EQ(log, expect);

  // A trigger set by a routine that wakes this frame is seen in the same frame's pass.
  rig.animator.Play("Run");
  // The animator is passed as a parameter, not captured: the lambda object is gone after this
  // statement, while the coroutine resumes a frame later and keeps only its parameters.
  rec.StartRoutine([](engine::Animator& a) -> engine::Routine {
    co_await engine::NextFrame();
    a.SetTrigger("GoToIdle");
  }(rig.animator));
  rec.onUpdate = nullptr;
  rec.onLateUpdate = nullptr;
  rig.Frame();
  // The second Update set GoToRun while already in Run, so it is still pending here. Idle is seen
  // because this frame takes only the one transition; another frame would go back to Run.
  EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");
}

TEST(Animator, DisabledOrInactiveAnimatorsAreNotEvaluated) {
  Rig rig;
  rig.Frame();
  rig.animator.SetEnabled(false);
  rig.animator.SetTrigger("GoToRun");
  rig.Frame();
  EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");
  rig.animator.SetEnabled(true);
  rig.root.SetActive(false);
  rig.Frame();
  EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");
  rig.root.SetActive(true);
  rig.Frame();
  // The trigger set while the animator was disabled was kept through both the disabled and the
  // inactive frame, and fires in the first frame that evaluates it.
  EXPECT_EQ(rig.animator.CurrentStateName(), "Run");
}

}  // namespace
