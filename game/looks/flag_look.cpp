/*
 * Builds a two-fold banner on a pole and keeps it waving. AddWavingBanner chains the parts, the
 * lean under the pole, the inner pivot under the lean and the outer pivot under the inner, so the
 * outer fold adds its own swing to the one it inherits. FlagWave turns the pivots locally, while
 * WindLean sets the world rotation above them, so the cloth does not take on the pole's turn.
 */
#include "game/looks/flag_look.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec3;

// The cloth's top edge leant towards −Z, away from the camera: its face then looks up the camera's
// line of sight.
constexpr float kLeanDegrees = -40.0f;
constexpr float kClothHeight = 0.46f, kFoldLength = 0.36f, kThickness = 0.03f;

Object& Part(Object& parent, const char* name, Vec3 local) {
  Object& o = parent.GetScene().CreateObject(name, &parent);
  o.SetLayer(parent.Layer());
  o.GetTransform().SetLocalPosition(local);
  return o;
}

}  // namespace

void FlagWave::Start() {
  // Update turns from this stored rest, so the swing does not add up from frame to frame.
  rest_ = GetTransform().LocalRotation();
  const Vec3 p = GetTransform().Position();
  phase_ = std::fmod(std::abs(p.x * 1.7f + p.z * 2.3f), 6.2831853f);
}

void FlagWave::Update() {
  const float t = engine::Time::TimeSinceStart() * 6.0f + phase_ - Lag;
  // The two sines sum to at most 1.3, so the inner fold, with Swing 0.25, stays within 0.325
  // radians.
  const float swing = (std::sin(t) + std::sin(t * 2.3f) * 0.3f) * Swing;
  GetTransform().SetLocalRotation(rest_ * glm::angleAxis(swing, Vec3(0, 1, 0)));
}

void WindLean::LateUpdate() { GetTransform().SetRotation(Lean); }

std::shared_ptr<engine::Material> FlagPoleLook() {
  static const std::shared_ptr<engine::Material> kPole = engine::Material::Opaque({0.93f, 0.92f, 0.88f});
  return kPole;
}

void AddWavingBanner(Object& pole, Vec3 top, const std::shared_ptr<engine::Material>& cloth) {
  Part(pole, "PoleKnob", top + Vec3(0, 0.05f, 0))
      .AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(), cloth)
      .GetTransform()
      .SetLocalScale(Vec3{0.16f});
  Object& lean = Part(pole, "BannerLean", top);
  lean.AddComponent<WindLean>().Lean = engine::FromEuler({kLeanDegrees, 0, 0});
  // Two folds, the outer hinged on the inner's end and a little narrower: a pennant's taper.
  Object* hinge = &lean;
  for (int fold = 0; fold < 2; ++fold) {
    const float height = kClothHeight * (fold == 0 ? 1.0f : 0.8f);
    Object& pivot =
        Part(*hinge, fold == 0 ? "BannerPivot" : "BannerFold", {fold == 0 ? 0.0f : kFoldLength, 0, 0});
    auto& wave = pivot.AddComponent<FlagWave>();
    wave.Lag = static_cast<float>(fold) * 1.1f;
    wave.Swing = fold == 0 ? 0.25f : 0.4f;
    // Half a fold along puts the box's edge on the hinge. Both tops sit 0.02 below it, so the
    // outer fold narrows from below.
    Object& banner = Part(pivot, "Banner", {kFoldLength * 0.5f, -height * 0.5f - 0.02f, 0});
    banner.GetTransform().SetLocalScale({kFoldLength, height, kThickness});
    banner.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), cloth);
    hinge = &pivot;
  }
}

}  // namespace game
