// Chasers and runners on a small fenced arena, made from the game's templates, with the organizer's
// counters: patrols, chases, catches, captures, rescues, the flee vector, rests, pushes, and the
// faults the role rules must not have.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "game/agents/visibility_markers.h"
#include "tests/game/agents/arena.h"

namespace {

using engine::Vec3;
using game::AgentChaser;
using game::AgentRunner;
using game::AgentScript;
using test::Arena;

AgentRunner& Runner(AgentScript& a) { return *a.GetObject().GetComponent<AgentRunner>(); }
AgentChaser& Chaser(AgentScript& a) { return *a.GetObject().GetComponent<AgentChaser>(); }

// A level volume with a tag, a trigger box on the level layer.
engine::Object& Volume(engine::Scene& scene, const char* tag, Vec3 at, Vec3 size = {2, 2, 2}) {
  engine::Object& o = scene.CreateObject(tag);
  o.SetTag(tag);
  o.SetLayer(engine::kLayerLevel);
  o.GetTransform().SetPosition(at);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(size);
  box.SetCenter({0, size.y * 0.5f, 0});
  return o;
}

TEST(ChaserAgent, PatrolsItsRouteInOrderAndStartsOverAfterTheLast) {
  Arena arena;
  const std::vector<Vec3> route = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}};
  AgentScript& c = arena.Spawn(true, {-8, 0, 8}, route);
  arena.Frames(1);
  c.RestThreshold = 0;  // no rest in this walk
  c.StartTheGame();
  std::vector<int> order{Chaser(c).CurrRoutePoint};
  arena.RunUntil(40, [&] {
    if (Chaser(c).CurrRoutePoint != order.back()) order.push_back(Chaser(c).CurrRoutePoint);
    return order.size() >= 5;
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(c.ThisAgent->Speed(), AgentScript::kChaserSpeed);
}

TEST(ChaserAgent, ChasesTheRunnerDetectedLastAndGivesUpWhenItsTagChanges) {
  Arena arena("TeamSurvive");
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& first = arena.Spawn(false, {10, 0, 10});
  AgentScript& second = arena.Spawn(false, {10, 0, -10});
  arena.Frames(1);
  c.StartTheGame();
  Arena::Place(first, {-6, 0, -8});
  arena.Frames(2);
  EXPECT_TRUE(Chaser(c).Engaged);
  EXPECT_EQ(Chaser(c).CurrTarget.Get(), &Arena::Detection(first));
  EXPECT_EQ(Chaser(c).ReactTime, AgentChaser::kChaseInterval);
  Arena::Place(second, {-8, 0, -5});
  arena.Frames(2);
  EXPECT_EQ(Chaser(c).CurrTarget.Get(), &Arena::Detection(second));  // newest, not nearest
  EXPECT_TRUE(c.Engaged);
  // Captured: its volume is "CaptureDetected", and the chase ends at the loop's next wake-up (the
  // wait under way may still be the patrol's second).
  Arena::Detection(second).SetTag("CaptureDetected");
  arena.Seconds(1.05f);
  EXPECT_FALSE(Chaser(c).Engaged);
  EXPECT_FALSE(c.Engaged);
  EXPECT_EQ(Chaser(c).ReactTime, AgentChaser::kPatrolInterval);
}

struct CatchCase {
  const char* mode;
  bool converts;
};

class CatchByMode : public ::testing::TestWithParam<CatchCase> {};

TEST_P(CatchByMode, AChaserTouchConvertsInNormalModesAndCapturesInTheOthers) {
  const CatchCase k = GetParam();
  Arena arena(k.mode);
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  c.StartTheGame();
  r.StartTheGame();
  Arena::Place(c, {0, 0, 0});
  Arena::Place(r, {0.5f, 0, 0});
  arena.Frames(3);
  EXPECT_EQ(Chaser(c).GetObject().GetComponent<AgentChaser>(), &Chaser(c));
  EXPECT_EQ(c.OtherLocalRewards, 50);  // the catch is booked either way
  EXPECT_EQ(arena.org->TotalRunnersLeft, 9);
  if (k.converts) {
    EXPECT_EQ(r.GetObject().GetComponent<AgentRunner>(), nullptr);
    ASSERT_NE(r.GetObject().GetComponent<AgentChaser>(), nullptr);
    EXPECT_EQ(r.GetObject().Tag(), "Chaser");
    EXPECT_TRUE(r.ThisIsAChaser);
    EXPECT_EQ(Arena::Detection(r).Tag(), "ChaserDetected");
    EXPECT_EQ(Arena::Detection(r).Layer(), engine::kLayerSeeker);
    EXPECT_EQ(arena.org->DisplayBarCounter, 1);
    EXPECT_TRUE(r.GetObject().GetComponent<AgentChaser>()->LoopRunning());
  } else {
    EXPECT_TRUE(Runner(r).Captured);
    EXPECT_TRUE(r.Captured);
    EXPECT_EQ(r.GetObject().Tag(), "Captured");
    EXPECT_EQ(Arena::Detection(r).Tag(), "CaptureDetected");
    EXPECT_EQ(Arena::Detection(r).Layer(), engine::kLayerDetection);
    EXPECT_EQ(r.ThisAgent->Speed(), 0);
    EXPECT_EQ(arena.org->DisplayBarCounter, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CatchByMode,
                         ::testing::Values(CatchCase{"NormalChaser", true}, CatchCase{"NormalRunner", true},
                                           CatchCase{"TeamSurvive", false}, CatchCase{"FlagCapture", false},
                                           CatchCase{"AreaSecure", false}));

TEST(RunnerAgent, AFreeRunnerFreesACapturedOneAndIsRewarded) {
  Arena arena("TeamSurvive");
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& captive = arena.Spawn(false, {10, 0, 10});
  AgentScript& rescuer = arena.Spawn(false, {10, 0, -10});
  arena.Frames(1);
  for (AgentScript* a : {&c, &captive, &rescuer}) a->StartTheGame();
  Arena::Place(captive, {0, 0, 0});
  Arena::Place(c, {0.5f, 0, 0});
  arena.Frames(2);
  ASSERT_TRUE(captive.Captured);
  Arena::Place(c, {-10, 0, 10});
  arena.Seconds(1.5f);
  ASSERT_TRUE(captive.Captured);  // frozen until a free runner comes
  EXPECT_EQ(arena.org->TotalRunnersLeft, 9);
  Arena::Place(rescuer, {0, 0, 0.6f});
  arena.Seconds(1.2f);
  EXPECT_FALSE(captive.Captured);
  EXPECT_EQ(captive.GetObject().Tag(), "Runner");
  EXPECT_EQ(Arena::Detection(captive).Tag(), "RunnerDetected");
  EXPECT_EQ(arena.org->TotalRunnersLeft, 10);
  EXPECT_EQ(rescuer.OtherLocalRewards, 50);
  EXPECT_GT(captive.ThisAgent->Speed(), 0);
}

TEST(RunnerAgent, CapturedRunnersTakeNoRoomOnTheField) {
  // Two runners captured next to a third in a corner, which had met them while they were free (so
  // it never notices them as captives): their bodies must not wall it in for the rest of the match.
  Arena arena("FlagCapture");
  AgentScript& inner = arena.Spawn(false, {11.3f, 0, 11.3f}, {{-8, 0, -8}});
  AgentScript& a = arena.Spawn(false, {10.0f, 0, 11.4f});
  AgentScript& b = arena.Spawn(false, {11.4f, 0, 10.0f});
  AgentScript& c = arena.Spawn(true, {-10, 0, 10});
  arena.Frames(2);
  for (AgentScript* x : {&inner, &a, &b, &c}) x->StartTheGame();
  Arena::Place(c, {9.1f, 0, 11.4f});
  arena.Frames(2);
  Arena::Place(c, {11.4f, 0, 9.1f});
  arena.Frames(2);
  Arena::Place(c, {-10, 0, 10});
  arena.Frames(2);
  ASSERT_TRUE(a.Captured);
  ASSERT_TRUE(b.Captured);
  ASSERT_FALSE(inner.Captured);
  EXPECT_TRUE(arena.RunUntil(10, [&] {
    const Vec3 p = inner.GetTransform().Position();
    return p.x < 6 && p.z < 6;
  }));
}

struct FleeCase {
  const char* name;
  std::vector<Vec3> chasers;  // positions of the chaser volumes fled from
  Vec3 expected;              // the runner stands at the origin
};

TEST(RunnerAgent, FleeDestinationSumsOneUnitVectorPerChaser) {
  const FleeCase cases[] = {
      {"one chaser to the west", {{-3, 0, 0}}, {5, 0, 0}},
      {"two on the same side", {{-3, 0, 0}, {-6, 0, 0}}, {10, 0, 0}},
      {"opposite sides cancel out", {{-3, 0, 0}, {4, 0, 0}}, {0, 0, 0}},
      {"one standing on the runner adds nothing", {{0, 0, 0}, {0, 0, 2}}, {0, 0, -5}},
      {"one listed twice counts twice", {{0, 0, 3}, {0, 0, 3}}, {0, 0, -10}},
  };
  Arena arena;
  AgentScript& r = arena.Spawn(false, {0, 0, 0});
  arena.Frames(1);
  for (const FleeCase& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<engine::Object*> markers;
    Runner(r).AllTargets.clear();
    for (Vec3 p : k.chasers) {
      engine::Object& m = arena.scene->CreateObject("ChaserVolume");
      m.GetTransform().SetPosition(p + Vec3{0, r.GetTransform().Position().y, 0});
      Runner(r).AllTargets.emplace_back(m);
    }
    const Vec3 at = r.GetTransform().Position();
    const Vec3 d = Runner(r).RunTowards() - Vec3{at.x, 0, at.z};
    EXPECT_NEAR(d.x, k.expected.x, 1e-4f);
    EXPECT_NEAR(d.z, k.expected.z, 1e-4f);
  }
}

TEST(RunnerAgent, FleesFromAChaserButNotWhileTouchingABoundary) {
  Arena arena;
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  r.StartTheGame();
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {-4, 0, 0});
  arena.Frames(2);
  EXPECT_TRUE(Runner(r).Engaged);
  EXPECT_EQ(Runner(r).AllTargets.size(), 1u);
  arena.Seconds(0.3f);
  EXPECT_GT(r.ThisAgent->Destination().x, 2.0f);  // away from the chaser, east
  // Pressed against the east fence with the chaser still near: it walks its route instead.
  Arena::Place(r, {11.2f, 0, 0});
  Arena::Place(c, {7, 0, 0});
  arena.Frames(3);
  EXPECT_TRUE(Runner(r).TouchingBoundary);
  EXPECT_FALSE(Runner(r).Engaged);
  // The chaser leaves: nothing left to flee from.
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {-10, 0, -10});
  arena.Frames(3);
  EXPECT_FALSE(Runner(r).TouchingBoundary);
  EXPECT_FALSE(Runner(r).Engaged);
  EXPECT_TRUE(Runner(r).AllTargets.empty());
}

TEST(AgentStamina, RestsAtItsThresholdAndGetsUpAbove90) {
  Arena arena;
  AgentScript& r = arena.Spawn(false, {0, 0, 0}, {{-8, 0, 0}, {8, 0, 0}});
  arena.Frames(1);
  EXPECT_EQ(r.StaminaDecreaseSpeed, 2);
  EXPECT_EQ(r.StaminaIncreaseSpeed, 4);
  EXPECT_NE(std::find(r.AgentsRestThreshold.begin(), r.AgentsRestThreshold.end(), r.RestThreshold),
            r.AgentsRestThreshold.end());
  r.RestThreshold = 40;
  r.CurrStamina = 44;
  r.StartTheGame();
  // The first step comes before the loop sets the runner moving (+4); then moving, 2 a step:
  // 48 -> 46 -> 44 -> 42 -> 40, which asks for a rest; the loop takes it.
  ASSERT_TRUE(arena.RunUntil(10, [&] { return r.Resting; }));
  EXPECT_EQ(r.CurrStamina, 40);
  EXPECT_TRUE(r.NeedRest);
  EXPECT_EQ(r.ThisAgent->Speed(), 0);
  // Standing: +4 a step; 40 -> 92 takes 13 steps, and the agent walks on.
  ASSERT_TRUE(arena.RunUntil(30, [&] { return !r.Resting; }));
  EXPECT_EQ(r.CurrStamina, 92);
  EXPECT_FALSE(r.NeedRest);
  EXPECT_EQ(r.ThisAgent->Speed(), AgentScript::kRunnerSpeed);
}

TEST(AgentStamina, ARestingChaserWokenOverAndOverKeepsItsRestPose) {
  // A runner coming and going at the edge of its reach: each detection ends the rest (speed up at
  // once, as the rule says) and the chase step after it starts the rest again.
  Arena arena;
  AgentScript& c = arena.Spawn(true, {0, 0, 0});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  c.StartTheGame();
  c.CurrStamina = 20;
  c.RestThreshold = 60;
  ASSERT_TRUE(arena.RunUntil(3, [&] { return c.Resting; }));
  const engine::Animator& look = *c.ThisAnimator.Get();
  arena.Frames(10);
  ASSERT_EQ(look.CurrentStateName(), "Idle");
  int wakes = 0;
  bool ranShown = false;
  for (int i = 0; i < 4; ++i) {
    Arena::Place(r, c.GetTransform().Position() + Vec3{3, 0, 0});
    arena.Frames(2);
    if (!c.Resting && c.ThisAgent->Speed() == AgentScript::kChaserSpeed) ++wakes;
    arena.RunUntil(0.3f, [&] { return (ranShown = ranShown || look.CurrentStateName() == "Run"); });
    Arena::Place(r, {10, 0, 10});
    ASSERT_TRUE(arena.RunUntil(2, [&] {
      ranShown = ranShown || look.CurrentStateName() == "Run";
      return c.Resting;
    }));
  }
  EXPECT_EQ(wakes, 4);
  EXPECT_FALSE(ranShown);
  // A wake that lasts shows the run.
  Arena::Place(r, c.GetTransform().Position() + Vec3{3, 0, 0});
  EXPECT_TRUE(arena.RunUntil(1, [&] { return look.CurrentStateName() == "Run"; }));
}

TEST(AgentPush, APushMakesTheBodyPhysicalForASecondThenItIsBackOnTheMesh) {
  Arena arena;
  AgentScript& r = arena.Spawn(false, {0, 0, 0});
  arena.Frames(1);
  const float ground = r.GetTransform().Position().y;
  r.StartTheGame();
  Volume(*arena.scene, "Push", {0, 0, 0});
  arena.Frames(2);
  ASSERT_FALSE(r.ThisAgentRB->IsKinematic());
  EXPECT_FALSE(r.ThisAgentColl->IsTrigger());
  r.ThisAgentRB->SetVelocity({6, 0, 0});  // what a swinging obstruction would do
  arena.Seconds(1.1f);
  EXPECT_TRUE(r.ThisAgentRB->IsKinematic());
  EXPECT_TRUE(r.ThisAgentColl->IsTrigger());
  const Vec3 at = r.GetTransform().Position();
  EXPECT_GT(at.x, 1.5f);  // shoved
  EXPECT_NEAR(at.y, ground, 0.05f);
  EXPECT_TRUE(r.ThisAgent->IsOnNavMesh());
  arena.Frames(2);
  EXPECT_NEAR(r.GetTransform().Position().x, at.x, 0.5f);  // it carries on from there
}

// --- faults the rules must not have ---

TEST(AgentFaults, TwoChasersInOneStepConvertARunnerOnce) {
  Arena arena;
  AgentScript& a = arena.Spawn(true, {-10, 0, -10});
  AgentScript& b = arena.Spawn(true, {10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  r.StartTheGame();
  Arena::Place(r, {0, 0, 0});
  Arena::Place(a, {0.4f, 0, 0});
  Arena::Place(b, {-0.4f, 0, 0});
  arena.Frames(3);
  std::vector<AgentChaser*> roles;
  r.GetObject().GetComponents(roles);
  EXPECT_EQ(roles.size(), 1u);
  EXPECT_EQ(arena.org->TotalRunnersLeft, 9);
  EXPECT_EQ(arena.org->DisplayBarCounter, 1);
}

TEST(AgentFaults, ARunnerFreedAndTouchedAgainInItsReleaseSecondIsCountedOffOnce) {
  Arena arena("TeamSurvive");
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  AgentScript& rescuer = arena.Spawn(false, {10, 0, -10});
  arena.Frames(1);
  r.StartTheGame();
  rescuer.StartTheGame();
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {0.5f, 0, 0});
  arena.Frames(2);
  ASSERT_TRUE(r.Captured);
  Arena::Place(c, {-10, 0, 10});
  arena.Frames(2);
  Arena::Place(rescuer, {0, 0, 0.6f});
  arena.Frames(2);
  ASSERT_FALSE(Runner(r).Captured);  // freed, the release not yet complete
  Arena::Place(rescuer, {10, 0, -10});
  Arena::Place(c, {0.5f, 0, 0});  // and a chaser touches it again at once
  arena.Frames(2);
  EXPECT_EQ(arena.org->TotalRunnersLeft, 9);
  arena.Seconds(1.5f);
  EXPECT_EQ(arena.org->TotalRunnersLeft, 10);
}

TEST(AgentFaults, AnAreaCountsOnceAndNotForACapturedRunner) {
  Arena arena("AreaSecure");
  AgentScript& a = arena.Spawn(false, {-10, 0, -10});
  AgentScript& b = arena.Spawn(false, {10, 0, -10});
  AgentScript& captive = arena.Spawn(false, {10, 0, 10});
  AgentScript& c = arena.Spawn(true, {-10, 0, 10});
  arena.Frames(1);
  for (AgentScript* x : {&a, &b, &captive}) x->StartTheGame();
  Arena::Place(captive, {6, 0, 6});
  Arena::Place(c, {6.5f, 0, 6});
  arena.Frames(2);
  ASSERT_TRUE(captive.Captured);
  engine::Object& area = Volume(*arena.scene, "Area", {0, 0, 0}, {3, 2, 3});
  area.AddComponent<game::IfAreaVisible>();
  engine::Object& second = Volume(*arena.scene, "Area", {6, 0, 6}, {3, 2, 3});
  second.AddComponent<game::IfAreaVisible>();
  Arena::Place(a, {0.5f, 0, 0});
  Arena::Place(b, {-0.5f, 0, 0});
  arena.Frames(3);
  EXPECT_EQ(arena.org->DisplayBarCounter, 1);  // two runners, one area
  EXPECT_EQ(arena.org->SelectedCountDown, 9);
  EXPECT_EQ(a.OtherLocalRewards + b.OtherLocalRewards, 50);
  EXPECT_FALSE(area.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());  // the captured runner under it secures nothing
}

TEST(AgentFaults, AFlagTakenUpOnASubmissionPointIsHandedInThere) {
  // The collection point beside a submission point: the runner is already inside the submission
  // volume when it takes the flag, so no enter of it follows.
  Arena arena("FlagCapture");
  AgentScript& r = arena.Spawn(false, {-10, 0, -10});
  arena.Frames(1);
  r.RestThreshold = 0;
  r.StartTheGame();
  engine::Object& submission = Volume(*arena.scene, "SubmitFlag", {0, 0, 0}, {4, 2, 4});
  submission.AddComponent<game::IfFlagSubmissionVisible>();
  Arena::Place(r, {0, 0, 0});
  arena.Frames(3);
  ASSERT_FALSE(Runner(r).CarryingFlag);
  engine::Object& flag = Volume(*arena.scene, "CollectFlag", {1, 0, 0});
  flag.AddComponent<game::IfFlagCollectionVisible>();
  arena.Frames(3);
  EXPECT_FALSE(Runner(r).CarryingFlag);
  EXPECT_EQ(arena.org->DisplayBarCounter, 1);
  EXPECT_EQ(r.OtherLocalRewards, 50);
}

TEST(AgentFaults, ARunnerFreedInsideAChasersVolumeFleesFromIt) {
  // The capture empties the flee list; the capturer stays near, its volume over the runner all along.
  Arena arena("TeamSurvive");
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  AgentScript& rescuer = arena.Spawn(false, {10, 0, -10});
  arena.Frames(1);
  for (AgentScript* a : {&r, &rescuer}) a->StartTheGame();
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {-3, 0, 0});
  arena.Frames(2);
  ASSERT_EQ(Runner(r).AllTargets.size(), 1u);
  Arena::Place(c, {-0.5f, 0, 0});
  arena.Frames(2);
  ASSERT_TRUE(r.Captured);
  Arena::Place(c, {-3, 0, 0});
  Arena::Place(rescuer, {0, 0, 0.6f});
  ASSERT_TRUE(arena.RunUntil(2, [&] { return !r.Captured && r.GetObject().CompareTag("Runner"); }));
  Arena::Place(rescuer, {10, 0, -10});
  arena.Seconds(0.3f);
  EXPECT_TRUE(Runner(r).Engaged);
  ASSERT_EQ(Runner(r).AllTargets.size(), 1u);
  EXPECT_EQ(Runner(r).AllTargets[0].Get(), &Arena::Detection(c));
  EXPECT_GT(r.ThisAgent->Destination().x, 2.0f);  // away from the chaser, east
}

TEST(AgentFaults, ContactsBeforeTheMatchStartsAreIgnored) {
  Arena arena;
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {0.5f, 0, 0});
  arena.Frames(3);
  EXPECT_NE(r.GetObject().GetComponent<AgentRunner>(), nullptr);
  EXPECT_EQ(arena.org->TotalRunnersLeft, 10);
  EXPECT_EQ(c.OtherLocalRewards, 0);
  EXPECT_FALSE(Runner(r).Engaged);
}

TEST(AgentFaults, AfterAResumeARestingAgentStaysStanding) {
  Arena arena;
  AgentScript& r = arena.Spawn(false, {0, 0, 0}, {{-8, 0, 0}, {8, 0, 0}});
  arena.Frames(1);
  r.StartTheGame();
  r.NeedRest = true;
  ASSERT_TRUE(arena.RunUntil(1, [&] { return r.Resting; }));
  r.SetGameStatus(true);
  arena.Frames(5);
  r.SetGameStatus(false);
  EXPECT_TRUE(r.Resting);
  EXPECT_EQ(r.ThisAgent->Speed(), 0);
  EXPECT_TRUE(r.ThisAnimator->IsTriggerSet("GoToIdle") || r.ThisAnimator->CurrentStateName() == "Idle");
}

TEST(AgentFaults, PauseAndEndInTheConversionStepReachTheNewChaser) {
  for (const bool end : {false, true}) {
    SCOPED_TRACE(end ? "end" : "pause");
    Arena arena;
    AgentScript& c = arena.Spawn(true, {-10, 0, -10});
    AgentScript& r = arena.Spawn(false, {10, 0, 10});
    arena.Frames(1);
    r.StartTheGame();
    Arena::Place(r, {0, 0, 0});
    Arena::Place(c, {0.5f, 0, 0});
    ASSERT_TRUE(arena.RunUntil(0.2f, [&] { return r.GetObject().GetComponent<AgentRunner>() == nullptr; }));
    AgentChaser* role = r.GetObject().GetComponent<AgentChaser>();
    ASSERT_NE(role, nullptr);
    if (end)
      r.FinishTheGame(true);
    else
      r.SetGameStatus(true);
    EXPECT_EQ(end ? role->GameIsOver : role->GamePaused, true);
    arena.Seconds(1.1f);
    EXPECT_EQ(role->LoopRunning(), !end);  // the loop ends with the match
    EXPECT_EQ(r.GetObject().Tag(), "Chaser");
    EXPECT_EQ(r.ThisAgent->Speed(), 0);  // paused or over, it stands
  }
}

TEST(AgentFaults, TheConversionEffectEndsAfterItsRoleIsGone) {
  Arena arena;
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  AgentScript& r = arena.Spawn(false, {10, 0, 10});
  arena.Frames(1);
  engine::Object* effect = Runner(r).AgentChangeEffectObj.Get();
  ASSERT_NE(effect, nullptr);
  r.StartTheGame();
  Arena::Place(r, {0, 0, 0});
  Arena::Place(c, {0.5f, 0, 0});
  arena.Frames(3);
  ASSERT_EQ(r.GetObject().GetComponent<AgentRunner>(), nullptr);
  EXPECT_TRUE(effect->ActiveSelf());
  arena.Seconds(3.1f);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST(AgentFaults, RoleLoopsStartThroughTheSharedAnimationRule) {
  Arena arena;
  AgentScript& c = arena.Spawn(true, {-10, 0, -10});
  arena.Frames(1);
  c.Hitted = true;  // a chaser under a hit starts at the hit speed, with one trigger set
  c.StartTheGame();
  EXPECT_EQ(c.ThisAgent->Speed(), c.HittedSpeed);
  EXPECT_EQ(c.ThisAnimator->PendingTriggerCount(), 1);
  EXPECT_TRUE(c.ThisAnimator->IsTriggerSet("GoToHitRun"));
}

}  // namespace
