#include "game/looks/character_clips.h"

#include <array>
#include <string>
#include <vector>

#include "game/looks/character_look.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;
using engine::TrackProperty;
using engine::Vec3;
using ClipPtr = std::shared_ptr<AnimationClip>;

// Every track is relative to the figure's rest pose: rotations in degrees about the pivot's axes
// (+X swings a hanging limb backwards and tips the upper body forwards; +Z tips towards -X).
void Rotate(AnimationClip& clip, const char* path, std::vector<Keyframe> keys) {
  clip.AddTrack(path, TrackProperty::Rotation, std::move(keys));
}
void Move(AnimationClip& clip, const char* path, std::vector<Keyframe> keys) {
  clip.AddTrack(path, TrackProperty::Position, std::move(keys));
}
void Scale(AnimationClip& clip, const char* path, std::vector<Keyframe> keys) {
  clip.AddTrack(path, TrackProperty::Scale, std::move(keys));
}

// a at the start and end of `cycle`, b half way: one swing there and back.
std::vector<Keyframe> Swing(Vec3 a, Vec3 b, float cycle) { return {{0, a}, {cycle * 0.5f, b}, {cycle, a}}; }
// Up at each quarter-cycle mark: two steps per cycle, each lifting the body.
std::vector<Keyframe> Steps(float height, float cycle) {
  return {{0, Vec3{0}},
          {cycle * 0.25f, Vec3{0, height, 0}},
          {cycle * 0.5f, Vec3{0}},
          {cycle * 0.75f, Vec3{0, height, 0}},
          {cycle, Vec3{0}}};
}

// The running legs and arms: legs opposite each other, each arm opposite its leg.
void Stride(AnimationClip& clip, float stride, float arms, float cycle, float armsOut = 6) {
  Rotate(clip, part::kLegL, Swing({stride, 0, 0}, {-stride, 0, 0}, cycle));
  Rotate(clip, part::kLegR, Swing({-stride, 0, 0}, {stride, 0, 0}, cycle));
  Rotate(clip, part::kArmL, Swing({-arms, 0, -armsOut}, {arms, 0, -armsOut}, cycle));
  Rotate(clip, part::kArmR, Swing({arms, 0, armsOut}, {-arms, 0, armsOut}, cycle));
}

ClipPtr Idle() {
  auto clip = AnimationClip::Make("idle", 2.4f, true);
  Scale(*clip, part::kTorso, Swing(Vec3{1}, {1.03f, 1.04f, 1.03f}, 2.4f));  // breathing
  Rotate(*clip, part::kArmL, Swing({0, 0, -4}, {0, 0, -8}, 2.4f));
  Rotate(*clip, part::kArmR, Swing({0, 0, 4}, {0, 0, 8}, 2.4f));
  Rotate(*clip, part::kHead,
         {{0, Vec3{0}}, {0.8f, Vec3{0, 12, 0}}, {1.6f, Vec3{0, -12, 0}}, {2.4f, Vec3{0}}});
  return clip;
}

ClipPtr Run(const Gait& g) {
  auto clip = AnimationClip::Make("run", g.cycle, true);
  Stride(*clip, g.stride, g.armSwing, g.cycle);
  Move(*clip, part::kFigure, Steps(g.bounce, g.cycle));
  Rotate(*clip, part::kTorso, {{0, Vec3{g.lean, 0, 0}}});
  return clip;
}

// Worn out: bent over with the hands near the knees, heaving.
ClipPtr TiredIdle() {
  auto clip = AnimationClip::Make("tired idle", 1.0f, true);
  Rotate(*clip, part::kTorso, Swing({32, 0, 0}, {38, 0, 0}, 1.0f));
  Rotate(*clip, part::kHead, {{0, Vec3{-20, 0, 0}}});  // looks up a little, out of the bend
  Rotate(*clip, part::kArmL, {{0, Vec3{-35, 0, -10}}});
  Rotate(*clip, part::kArmR, {{0, Vec3{-35, 0, 10}}});
  Scale(*clip, part::kTorso, Swing(Vec3{1}, {1.06f, 1.08f, 1.06f}, 1.0f));
  return clip;
}

// A heavy jog: short strides, arms dangling, head hanging.
ClipPtr TiredRun(const Gait& g) {
  const float cycle = g.cycle * 1.6f;
  auto clip = AnimationClip::Make("tired run", cycle, true);
  Stride(*clip, g.stride * 0.5f, g.armSwing * 0.25f, cycle, 3);
  Move(*clip, part::kFigure, Steps(g.bounce * 0.3f, cycle));
  Rotate(*clip, part::kTorso, Swing({26, 0, -4}, {26, 0, 4}, cycle));
  Rotate(*clip, part::kHead, {{0, Vec3{20, 0, 0}}});
  return clip;
}

// Stunned: reeling from side to side, arms thrown out, head shaking.
ClipPtr HitIdle() {
  auto clip = AnimationClip::Make("hit idle", 0.7f, true);
  Rotate(*clip, part::kFigure, Swing({0, 0, -12}, {0, 0, 12}, 0.7f));
  Rotate(*clip, part::kHead, Swing({0, -25, 0}, {0, 25, 0}, 0.35f));
  Rotate(*clip, part::kArmL, Swing({0, 0, -60}, {0, 0, -80}, 0.35f));
  Rotate(*clip, part::kArmR, Swing({0, 0, 60}, {0, 0, 80}, 0.35f));
  return clip;
}

// Staggering on: a limp, uneven stride with the body rolling and the arms flailing.
ClipPtr HitRun(const Gait& g) {
  const float cycle = g.cycle * 1.4f;
  auto clip = AnimationClip::Make("hit run", cycle, true);
  Rotate(*clip, part::kLegL, Swing({g.stride * 0.6f, 0, 0}, {-g.stride * 0.6f, 0, 0}, cycle));
  Rotate(*clip, part::kLegR, Swing({-g.stride * 0.3f, 0, 0}, {g.stride * 0.3f, 0, 0}, cycle));
  Rotate(*clip, part::kFigure, Swing({0, 0, -14}, {0, 0, 14}, cycle));
  Rotate(*clip, part::kArmL, Swing({-30, 0, -70}, {30, 0, -40}, cycle * 0.5f));
  Rotate(*clip, part::kArmR, Swing({30, 0, 40}, {-30, 0, 70}, cycle * 0.5f));
  Rotate(*clip, part::kHead, Swing({0, 0, 15}, {0, 0, -15}, cycle));
  return clip;
}

// Hands up, shrunk a little, swaying: plainly out of the game until freed.
ClipPtr Caught() {
  auto clip = AnimationClip::Make("caught", 1.2f, true);
  Rotate(*clip, part::kArmL, Swing({0, 0, -160}, {0, 0, -170}, 1.2f));
  Rotate(*clip, part::kArmR, Swing({0, 0, 160}, {0, 0, 170}, 1.2f));
  Rotate(*clip, part::kFigure, Swing({0, 0, -5}, {0, 0, 5}, 1.2f));
  Scale(*clip, part::kFigure, {{0, Vec3{1, 0.92f, 1}}});
  Rotate(*clip, part::kHead, {{0, Vec3{12, 0, 0}}});
  return clip;
}

// Jumping for joy with both arms waving overhead.
ClipPtr Win() {
  auto clip = AnimationClip::Make("win", 0.7f, true);
  Move(*clip, part::kFigure, {{0, Vec3{0}}, {0.35f, Vec3{0, 0.5f, 0}}, {0.7f, Vec3{0}}});
  Rotate(*clip, part::kArmL, Swing({0, 0, -140}, {0, 0, -175}, 0.35f));
  Rotate(*clip, part::kArmR, Swing({0, 0, 140}, {0, 0, 175}, 0.35f));
  Rotate(*clip, part::kLegL, {{0, Vec3{0}}, {0.35f, Vec3{-25, 0, 0}}, {0.7f, Vec3{0}}});
  Rotate(*clip, part::kLegR, {{0, Vec3{0}}, {0.35f, Vec3{-25, 0, 0}}, {0.7f, Vec3{0}}});
  Rotate(*clip, part::kHead, {{0, Vec3{-15, 0, 0}}});
  return clip;
}

// Sits down on the ground, slumped, head in its chest; holds there.
ClipPtr Lose() {
  auto clip = AnimationClip::Make("lose", 1.0f, false);
  Move(*clip, part::kFigure, {{0, Vec3{0}}, {0.8f, Vec3{0, -(kFigureHipHeight - 0.16f), 0}}});
  Rotate(*clip, part::kLegL, {{0, Vec3{0}}, {0.8f, Vec3{-85, 0, -8}}});
  Rotate(*clip, part::kLegR, {{0, Vec3{0}}, {0.8f, Vec3{-85, 0, 8}}});
  Rotate(*clip, part::kTorso, {{0, Vec3{0}}, {1.0f, Vec3{30, 0, 0}}});
  Rotate(*clip, part::kHead, {{0, Vec3{0}}, {1.0f, Vec3{35, 0, 0}}});
  Rotate(*clip, part::kArmL, {{0, Vec3{0}}, {1.0f, Vec3{-20, 0, -5}}});
  Rotate(*clip, part::kArmR, {{0, Vec3{0}}, {1.0f, Vec3{-20, 0, 5}}});
  return clip;
}

constexpr Gait kGaits[] = {
    {"steady", 38, 42, 0.07f, 0.56f, 8},
    {"long", 52, 30, 0.04f, 0.68f, 12},
    {"bouncy", 28, 55, 0.15f, 0.46f, 3},
};

constexpr float kFade = 0.15f;

}  // namespace

std::span<const Gait> CharacterGaits() { return kGaits; }

std::shared_ptr<const engine::AnimatorController> MakeCharacterController(const Gait& g) {
  auto c = engine::AnimatorController::Make("Base Layer");
  struct Moving {
    const char* trigger;
    int state;
  };
  // The trigger of each condition and its state; every one can be reached from every other.
  const Moving moving[] = {
      {kTriggerIdle, c->AddState("Idle", Idle())},
      {kTriggerRun, c->AddState("Run", Run(g))},
      {kTriggerTiredIdle, c->AddState("TiredIdle", TiredIdle())},
      {kTriggerTiredRun, c->AddState("TiredRun", TiredRun(g))},
      {kTriggerHitIdle, c->AddState("HitIdle", HitIdle())},
      {kTriggerHitRun, c->AddState("HitRun", HitRun(g))},
      {kTriggerCaught, c->AddState("Caught", Caught())},
  };
  // The end of the match is for good: no trigger leads out of these.
  c->AddState("Win", Win());
  c->AddState("Loose", Lose());
  for (const Moving& to : moving) c->AddTrigger(to.trigger);
  for (const Moving& from : moving)
    for (const Moving& to : moving)
      if (from.state != to.state) c->AddTransition(from.state, to.trigger, to.state, kFade);
  return c;
}

std::span<const std::shared_ptr<const engine::AnimatorController>> CharacterControllers() {
  static const auto controllers = [] {
    std::array<std::shared_ptr<const engine::AnimatorController>, std::size(kGaits)> all;
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = MakeCharacterController(kGaits[i]);
    return all;
  }();
  return controllers;
}

}  // namespace game
