/*
 * Builds the extra child objects of a runner player and hands them to its PlayerRunner.
 * WirePlayerRunner appends a flag and three effects to the player's root, all switched off, then
 * stores them in the component beside two objects the caller made earlier. MakePlayer calls it
 * after the figure is built, because the children before it must keep their fixed order. The
 * materials come from one shared set.
 */
#include "game/templates/player_runner_parts.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/looks/flag_look.h"
#include "game/player/player_runner.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec3;

Object& Piece(engine::Scene& scene, Object& parent, const char* name, Vec3 local, Vec3 scale,
              const std::shared_ptr<const engine::Mesh>& mesh,
              const std::shared_ptr<engine::Material>& look) {
  // The position and scale are relative to `parent`, so switching the parent off hides the piece
  // too.
  Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(engine::kLayerDefault);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh, look);
  return o;
}

// Shared by every player built, so changing one of these materials in place would show on all of
// them.
struct Looks {
  std::shared_ptr<engine::Material> flag = engine::Material::Emissive({1.0f, 0.85f, 0.1f});
  std::shared_ptr<engine::Material> caught = engine::Material::Transparent({0.7f, 0.2f, 0.9f, 0.45f});
  std::shared_ptr<engine::Material> rescue = engine::Material::Emissive({0.3f, 1.0f, 0.5f});
  std::shared_ptr<engine::Material> secured = engine::Material::Emissive({1.0f, 0.9f, 0.3f});
};

// Built on the first call rather than at program start, then kept until the program ends.
const Looks& Look() {
  static const Looks looks;
  return looks;
}

}  // namespace

void WirePlayerRunner(engine::Scene& scene, Object& root, Object& detection,
                      const engine::Handle<engine::Object>& refreshEffect, PlayerRunner& runner) {
  const Looks& look = Look();
  // The carried flag: a pole with a banner over the shoulder, seen from the follow camera.
  Object& flag = scene.CreateObject("CarriedFlag", &root);
  flag.GetTransform().SetLocalPosition({0.35f, kBodyHeight * 0.5f, -0.2f});
  Piece(scene, flag, "Pole", {0, 0.6f, 0}, {0.06f, 0.6f, 0.06f}, engine::Meshes::Cylinder(), FlagPoleLook());
  AddWavingBanner(flag, {0, 1.2f, 0}, look.flag);
  // Switching off this one parent hides the pole and banner together.
  flag.SetActive(false);

  auto effect = [&](const char* name, Vec3 local, Vec3 scale, const std::shared_ptr<const engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& m) -> Object& {
    Object& e = Piece(scene, root, name, local, scale, mesh, m);
    // Starts hidden, so a new player shows no effect until something activates it.
    e.SetActive(false);
    return e;
  };
  // Captured: a cage-like column around the body.
  Object& caught = effect("CaughtEffect", {0, kBodyHeight * 0.5f, 0}, {1.4f, kBodyHeight * 0.55f, 1.4f},
                          engine::Meshes::Cylinder(), look.caught);
  Object& rescue = effect("AgentRescueEffect", {0, kBodyHeight + 0.5f, 0}, Vec3{0.5f},
                          engine::Meshes::Sphere(), look.rescue);
  // Sits at the same spot as the rescue effect, 0.5 above the body's top, so the two overlap if
  // both are active.
  Object& secured = effect("FlagOrAreaEffect", {0, kBodyHeight + 0.5f, 0}, {0.6f, 0.6f, 0.6f},
                           engine::Meshes::Box(), look.secured);

  runner.DetectCollObj = detection;
  // The same object the PlayerScript holds, so both components switch one shared effect.
  runner.RefreshEffectObj = refreshEffect;
  runner.FlagObject = flag;
  runner.CaughtEffectObj = caught;
  runner.AgentRescueEffectObj = rescue;
  runner.FlagOrAreaEffect = secured;
}

}  // namespace game
