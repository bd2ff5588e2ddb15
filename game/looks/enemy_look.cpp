/*
 * Builds the brute's body from primitives and the clips that move it. BuildEnemyLook lays out the
 * nodes below the root and adds an Animator there, which plays the one controller that all brutes
 * share. The controller switches between idle, run and attack by triggers. Clips reach the nodes
 * by path from the root, so the names in the builder and the path constants must change together.
 */
#include "game/looks/enemy_look.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/looks/character_clips.h"
#include "game/looks/palette.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::Material;
using engine::Object;
using engine::TrackProperty;
using engine::Vec3;
using engine::Vec4;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

constexpr const char* kBody = "Brute";
constexpr const char* kArmL = "Brute/ArmL";
constexpr const char* kArmR = "Brute/ArmR";
constexpr const char* kEyes = "Brute/Eyes";

// Matches the colour the eyes are built with, so the idle and run clips leave them looking as they
// were made.
const Vec4 kEyesCalm{1.0f, 0.85f, 0.2f, 1.0f};
const Vec4 kEyesAngry{1.0f, 0.1f, 0.05f, 1.0f};

// Goes from a to b and back. The first and last keys are equal, so a loop closes without a jump as
// long as `cycle` is the clip's length: 0.5 gives keys at 0, 0.25 and 0.5.
std::vector<engine::Keyframe> Swing(Vec3 a, Vec3 b, float cycle) {
  return {{0, a}, {cycle * 0.5f, b}, {cycle, a}};
}

std::shared_ptr<AnimationClip> Idle() {
  auto clip = AnimationClip::Make("enemy idle", 1.6f, true);
  // Squashes the body's pivot, so horns, arms and eyes breathe along while the feet, which hang
  // from the root, stay still.
  clip->AddTrack(kBody, TrackProperty::Scale, Swing(Vec3{1}, {1.05f, 0.96f, 1.05f}, 1.6f));
  clip->AddTrack(kArmL, TrackProperty::Rotation, Swing({0, 0, -6}, {0, 0, -12}, 1.6f));
  clip->AddTrack(kArmR, TrackProperty::Rotation, Swing({0, 0, 6}, {0, 0, 12}, 1.6f));
  // One key holds the calm colour throughout, so an attack cut short doesn't leave the eyes red.
  clip->AddTrack(kEyes, TrackProperty::Color, {{0, kEyesCalm}}, engine::Interpolation::Linear, false);
  return clip;
}

// A waddle: rolling from foot to foot with the arms pumping.
std::shared_ptr<AnimationClip> Run() {
  auto clip = AnimationClip::Make("enemy run", 0.5f, true);
  clip->AddTrack(kBody, TrackProperty::Rotation, Swing({10, 0, -9}, {10, 0, 9}, 0.5f));
  // Two hops to each roll: lowest at 0 and 0.25, when the body leans fully to one side, and
  // highest midway as it passes upright.
  clip->AddTrack(kBody, TrackProperty::Position,
                 {{0, Vec3{0}},
                  {0.125f, Vec3{0, 0.12f, 0}},
                  {0.25f, Vec3{0}},
                  {0.375f, Vec3{0, 0.12f, 0}},
                  {0.5f, Vec3{0}}});
  // The arms swing in opposite phase: the left starts at -40 while the right starts at 40.
  clip->AddTrack(kArmL, TrackProperty::Rotation, Swing({-40, 0, -10}, {40, 0, -10}, 0.5f));
  clip->AddTrack(kArmR, TrackProperty::Rotation, Swing({40, 0, 10}, {-40, 0, 10}, 0.5f));
  clip->AddTrack(kEyes, TrackProperty::Color, {{0, kEyesCalm}}, engine::Interpolation::Linear, false);
  return clip;
}

// Rears back with both arms up, slams them down in front, eyes flaring red; recovers by 1 s.
std::shared_ptr<AnimationClip> Attack() {
  auto clip = AnimationClip::Make("enemy attack", 1.0f, false);
  // One list for both arms keeps them together. The slam is the short stretch from 0.3 to 0.42,
  // 100 degrees in 0.12 s; the body tracks below use the same times, so retime them together.
  const std::vector<engine::Keyframe> arms = {{0, Vec3{0}},
                                              {0.3f, Vec3{-170, 0, 0}},
                                              {0.42f, Vec3{-70, 0, 0}},
                                              {0.75f, Vec3{-70, 0, 0}},
                                              {1.0f, Vec3{0}}};
  clip->AddTrack(kArmL, TrackProperty::Rotation, arms);
  clip->AddTrack(kArmR, TrackProperty::Rotation, arms);
  clip->AddTrack(kBody, TrackProperty::Rotation,
                 {{0, Vec3{0}},
                  {0.3f, Vec3{-15, 0, 0}},
                  {0.42f, Vec3{25, 0, 0}},
                  {0.75f, Vec3{20, 0, 0}},
                  {1.0f, Vec3{0}}});
  // Draws back 0.15, then lunges to 0.35 in front, half a unit in all, during the slam.
  clip->AddTrack(kBody, TrackProperty::Position,
                 {{0, Vec3{0}},
                  {0.3f, Vec3{0, 0.1f, -0.15f}},
                  {0.42f, Vec3{0, 0, 0.35f}},
                  {0.75f, Vec3{0, 0, 0.3f}},
                  {1.0f, Vec3{0}}});
  clip->AddTrack(kEyes, TrackProperty::Color,
                 {{0, kEyesCalm}, {0.25f, kEyesAngry}, {0.8f, kEyesAngry}, {1.0f, kEyesCalm}},
                 engine::Interpolation::Linear, false);
  return clip;
}

// Children inherit the scale, so only leaves are given one; the nodes that carry others, body and
// arms, stay at 1.
Object& Node(Object& parent, const char* name, Vec3 local, Vec3 scale = Vec3{1}) {
  Object& o = parent.GetScene().CreateObject(name, &parent);
  o.SetLayer(parent.Layer());
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  return o;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> EnemyController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = engine::AnimatorController::Make("Base Layer");
    const int idle = c->AddState("Idle", Idle());
    const int run = c->AddState("Run", Run());
    const int attack = c->AddState("Attack", Attack());
    // Triggers work from any state. No transition here leaves Attack by itself when the clip ends:
    // it takes an idle or run trigger.
    c->AddAnyStateTransition(kTriggerIdle, idle, 0.15f);
    c->AddAnyStateTransition(kTriggerRun, run, 0.15f);
    // A new strike restarts the slam.
    c->AddAnyStateTransition(kTriggerAttack, attack, 0.05f, true);
    return c;
  }();
  return controller;
}

engine::Animator& BuildEnemyLook(Object& root) {
  static const MaterialPtr hide = Material::Opaque(palette::kBrutes);
  static const MaterialPtr horn = Material::Opaque({0.92f, 0.9f, 0.8f});
  static const MaterialPtr dark = Material::Opaque({0.14f, 0.08f, 0.18f});
  const MeshPtr capsule = engine::Meshes::Capsule();
  const MeshPtr sphere = engine::Meshes::Sphere();

  // Feet on the root: two stumps that stay planted while the body rolls above them.
  for (float side : {-1.0f, 1.0f}) {
    Object& foot = Node(root, side < 0 ? "FootL" : "FootR", {side * 0.35f, 0.2f, 0}, {0.38f, 0.2f, 0.45f});
    foot.AddComponent<engine::MeshRenderer>(capsule, dark);
  }
  // The pivot sits low, just above the feet, so the body rolls and squashes from its base rather
  // than its middle.
  Object& body = Node(root, "Brute", {0, 0.35f, 0});
  Node(body, "Belly", {0, 0.55f, 0}, {1.2f, 1.0f, 1.0f})
      .AddComponent<engine::MeshRenderer>(sphere, hide)
      .castBlobShadow = true;
  for (float side : {-1.0f, 1.0f}) {
    Node(body, side < 0 ? "HornL" : "HornR", {side * 0.32f, 1.08f, 0.1f}, {0.12f, 0.2f, 0.12f})
        .AddComponent<engine::MeshRenderer>(capsule, horn);
    Object& arm = Node(body, side < 0 ? "ArmL" : "ArmR", {side * 0.68f, 0.8f, 0});
    // With the capsule 2 tall at scale 1, the arm is 0.8 long and reaches from 0.05 above the
    // shoulder to 0.75 below it, where the fist is centred.
    Node(arm, "Arm", {0, -0.35f, 0}, {0.3f, 0.4f, 0.3f}).AddComponent<engine::MeshRenderer>(capsule, hide);
    Node(arm, "Fist", {0, -0.75f, 0}, Vec3{0.38f}).AddComponent<engine::MeshRenderer>(sphere, dark);
  }
  // The eye material is made anew for each brute, unlike the static ones above: the clips tint the
  // eyes, and a shared material could carry one brute's red to the others.
  Node(body, "Eyes", {0, 0.78f, 0.46f}, {0.5f, 0.12f, 0.1f})
      .AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), Material::Unlit({1.0f, 0.85f, 0.2f, 1.0f}));

  auto& animator = root.AddComponent<engine::Animator>();
  animator.SetController(EnemyController());
  return animator;
}

}  // namespace game
