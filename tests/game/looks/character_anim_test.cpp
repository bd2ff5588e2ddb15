// The participants' and enemies' animation content: every trigger leads to its state from every
// other condition, the end-of-match states are played by name and never left by a trigger, the
// variants really differ, the templates carry it all, and the clips move the limbs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/looks/button_press.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"
#include "game/looks/enemy_look.h"
#include "game/templates/templates.h"

namespace {

// Pairs a trigger with the short state name, as CurrentStateName() returns it, that the animator
// must show one frame after that trigger is set. The character and the enemy tests share it.
struct TriggerCase {
  const char* trigger;
  const char* state;
};
// Used as both start and goal, so each controller goes through 7 x 7 = 49 moves, a state to itself
// included. Its size is also compared with the controller's trigger count, so a trigger added
// there needs a row here.
constexpr TriggerCase kCharacterTriggers[] = {
    {game::kTriggerIdle, "Idle"},           {game::kTriggerRun, "Run"},
    {game::kTriggerTiredIdle, "TiredIdle"}, {game::kTriggerTiredRun, "TiredRun"},
    {game::kTriggerHitIdle, "HitIdle"},     {game::kTriggerHitRun, "HitRun"},
    {game::kTriggerCaught, "Caught"},
};

// The members must stay in this order: scene is made from engine and root from scene, and C++
// initialises members as declared. Tests build a new Rig per case so that no pose or pending
// trigger carries over.
struct Rig {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("s");
  engine::Object& root = scene.CreateObject("Figure");
  // Steps are fixed at 0.02 s, so frame counts in the tests translate to time: 20 frames are 0.4
  // s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
};

TEST(CharacterControllers, EachTriggerReachesItsStateFromEveryConditionAndTheEndIsForGood) {
  ASSERT_GE(game::CharacterControllers().size(), 3u);
  for (std::size_t v = 0; v < game::CharacterControllers().size(); ++v) {
    // Gaits and controllers are read with the same index, so the two lists must run in the same
    // order and length.
    SCOPED_TRACE(game::CharacterGaits()[v].name);
    Rig rig;
    auto& a = game::BuildCharacterLook(rig.root, engine::Material::Opaque({1, 0, 0}),
                                       game::CharacterControllers()[v]);
    EXPECT_TRUE(a.HasState(game::kStateWin));
    EXPECT_TRUE(a.HasState(game::kStateLose));
    EXPECT_EQ(a.Controller()->Triggers().size(), std::size(kCharacterTriggers));
    for (const TriggerCase& from : kCharacterTriggers)
      for (const TriggerCase& to : kCharacterTriggers) {
        SCOPED_TRACE(std::string(from.state) + " -> " + to.trigger);
        // Play puts the animator straight into the starting state, so a pair does not depend on
        // where the previous one ended.
        a.Play(from.state);
        a.ResetAllTriggers();  // as the participants do before every trigger
        a.SetTrigger(to.trigger);
        // A single 0.02 s frame has to be enough: a transition that waited for the clip to end
        // would fail here.
        rig.Frames(1);
        EXPECT_EQ(a.CurrentStateName(), to.state);
      }
    // The end states are compared by full name, unlike the trigger states above, which use the
    // short one.
    for (const char* end : {game::kStateWin, game::kStateLose}) {
      a.Play(end);
      // All seven are raised together and left pending over three frames, so a way out of the end
      // state through any of them would show.
      for (const TriggerCase& t : kCharacterTriggers) a.SetTrigger(t.trigger);
      rig.Frames(3);
      EXPECT_EQ(a.CurrentStateFullName(), end);
    }
  }
}

TEST(CharacterControllers, VariantsDifferInStrideAndBounce) {
  const auto gaits = game::CharacterGaits();
  // Starting j at i + 1 compares each pair once and never a gait with itself; three gaits give
  // three pairs.
  for (std::size_t i = 0; i < gaits.size(); ++i)
    for (std::size_t j = i + 1; j < gaits.size(); ++j) {
      EXPECT_NE(gaits[i].stride, gaits[j].stride);
      EXPECT_NE(gaits[i].bounce, gaits[j].bounce);
    }
}

// Largest angle (degrees) a part turns from its rest over `seconds` of a state.
float Swing(const char* state, const char* partPath, float seconds) {
  Rig rig;
  // Measured on the first variant's controller alone, so the degree ranges in the test below are
  // tuned to that gait.
  auto& a = game::BuildCharacterLook(rig.root, engine::Material::Opaque({1, 0, 0}),
                                     game::CharacterControllers()[0]);
  a.Play(state);
  engine::Transform* part = rig.root.GetTransform().Find(partPath);
  EXPECT_NE(part, nullptr) << partPath;
  // EXPECT_NE records the failure but does not stop, and ASSERT cannot be used in a function that
  // returns a value, so this return keeps the null part from being dereferenced.
  if (!part) return 0;
  // Read before any frame has run, so the angle is measured from where the part stood then, not
  // from the state's first keyframe.
  const engine::Quat rest = part->LocalRotation();
  float most = 0;
  for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
    rig.Frames(1);
    // The dot product of two unit quaternions is the cosine of half the angle between them. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 because
    // rounding could push the value above it and make acos return NaN. A 60 degree turn gives
    // 0.866, acos 30 degrees, doubled to 60.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(rest, part->LocalRotation())));
    most = std::max(most, glm::degrees(2.0f * std::acos(cosHalf)));
  }
  return most;
}

TEST(CharacterClips, LimbsSwingWithTheState) {
  struct Case {
    const char* state;
    const char* part;
    float atLeast, atMost;  // degrees
  };
  const Case cases[] = {
      {"Run", game::part::kLegL, 30, 60},        {"Run", game::part::kArmR, 30, 60},
      {"TiredRun", game::part::kLegL, 10, 25},    // a shorter stride than running
      {"Idle", game::part::kLegL, 0, 1},          // legs still when standing
      {"TiredIdle", game::part::kTorso, 25, 45},  // bent over
      {"Caught", game::part::kArmL, 150, 180},    // hands up
      {"HitIdle", game::part::kArmR, 50, 90},     // arms thrown out
      {"Loose", game::part::kLegR, 70, 95},       // sat down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.part);
    // 1.5 s is 75 frames, each sampled, so the largest angle is found wherever in the clip it
    // falls. Both bounds are inclusive.
    const float swing = Swing(c.state, c.part, 1.5f);
    EXPECT_GE(swing, c.atLeast);
    EXPECT_LE(swing, c.atMost);
  }
}

TEST(EnemyController, TriggersAndTheAttackRestartingOnANewStrike) {
  Rig rig;
  auto& a = game::BuildEnemyLook(rig.root);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  const TriggerCase cases[] = {
      {game::kTriggerRun, "Run"}, {game::kTriggerAttack, "Attack"}, {game::kTriggerIdle, "Idle"}};
  // The cases run as one chain, each starting in the state the last one reached, and end in Idle,
  // from which the strikes below begin.
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.trigger);
    a.ResetAllTriggers();
    a.SetTrigger(c.trigger);
    rig.Frames(1);
    EXPECT_EQ(a.CurrentStateName(), c.state);
  }
  a.SetTrigger(game::kTriggerAttack);
  rig.Frames(20);
  // The second strike comes 0.4 s after the first. Were the trigger ignored, the state's clock
  // would have run on and not read exactly 0; were it left unused, it would still count as
  // pending.
  a.SetTrigger(game::kTriggerAttack);
  rig.Frames(1);
  EXPECT_EQ(a.CurrentStateTime(), 0.0);  // started over
  EXPECT_EQ(a.PendingTriggerCount(), 0);
}

TEST(ButtonPress, SquashesAndComesBackWithinThePressDelay) {
  Rig rig;
  // The uneven scale shows that the press works from the button's own size: an animation that
  // ended at a plain 1, 1, 1 would fail the last check.
  rig.root.GetTransform().SetLocalScale({2, 1, 1});
  auto& press = game::AddButtonPress(rig.root);
  EXPECT_LT(press.Length(), 0.5f);  // done before the panel acts
  press.Play();
  rig.Frames(4);
  EXPECT_LT(rig.root.GetTransform().LocalScale().y, 0.95f);
  // Together with the four frames above this makes 0.48 s, just inside the half second allowed for
  // the press.
  rig.Frames(20);
  EXPECT_FALSE(press.IsPlaying());
  EXPECT_EQ(rig.root.GetTransform().LocalScale(), (engine::Vec3{2, 1, 1}));
}

TEST(Templates, ParticipantsCarryAnAnimatorWithTheSevenTriggersAndKeepTheirChildOrder) {
  using Make = engine::Object& (*)(engine::Scene&);
  const std::pair<const char*, Make> templates[] = {
      {"chaser", [](engine::Scene& s) -> engine::Object& { return *game::ChaserTemplate(s, {}, {}).root; }},
      {"runner", [](engine::Scene& s) -> engine::Object& { return *game::RunnerTemplate(s, {}, {}).root; }},
      {"player chaser",
       [](engine::Scene& s) -> engine::Object& { return *game::PlayerChaserTemplate(s, {}, {}).root; }},
      {"player runner",
       [](engine::Scene& s) -> engine::Object& { return *game::PlayerRunnerTemplate(s, {}, {}).root; }}};
  for (auto [name, make] : templates) {
    SCOPED_TRACE(name);
    Rig rig;
    // Captureless lambdas convert to the plain function pointer Make, so four templates with
    // different result types can go through one Instantiate call.
    engine::Object& o = rig.scene.Instantiate(make);
    auto* a = o.GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    for (const TriggerCase& t : kCharacterTriggers) EXPECT_TRUE(a->HasTrigger(t.trigger)) << t.trigger;
    EXPECT_TRUE(a->HasState(game::kStateWin));
    EXPECT_TRUE(a->HasState(game::kStateLose));
    // Four fixed children and the figure make five; stopping here also keeps ChildAt(1) below
    // within range.
    ASSERT_GE(o.GetTransform().ChildCount(), 5);
    EXPECT_EQ(o.ChildAt(1)->Name(), "Detection");  // the look goes after the fixed children
    int figure = -1;  // the figure comes after the fixed children 0 to 3 (the player runner adds more)
    for (int i = 0; i < o.GetTransform().ChildCount(); ++i)
      if (o.ChildAt(i)->Name() == "Figure") figure = i;
    // If no child is called Figure the index stays -1 and fails this check too.
    EXPECT_GE(figure, 4);
  }
}

}  // namespace
