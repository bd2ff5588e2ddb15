/*
 * Builds a figure from primitive meshes as a tree of unscaled pivots whose leaves are the scaled,
 * drawn parts. Legs, skin, face and ring mesh come from one shared set, while the role colour
 * comes from the caller and can be swapped later on the finished tree. The recolouring finds body
 * and arms by object name, so a part renamed in the builder must be renamed in the path list too,
 * and a pivot also in the header's paths.
 */
#include "game/looks/character_look.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

using engine::Material;
using engine::Object;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

MaterialPtr Figure(Vec3 rgb) {
  MaterialPtr m = Material::Opaque(rgb);
  MakeFigureMaterial(*m);
  return m;
}

struct Shared {
  MaterialPtr legs = Figure({0.16f, 0.18f, 0.24f});
  MaterialPtr skin = Figure({0.96f, 0.78f, 0.62f});
  MaterialPtr face = Material::Opaque({0.08f, 0.08f, 0.1f});
  // The ring: a flat disc 1.3 across, just above the ground so it never fights the floor.
  MeshPtr ring = [] {
    std::vector<engine::Vertex> v = engine::Meshes::Cylinder()->Vertices();
    // The size is baked into the vertices because the ring is drawn on the root itself: scaling
    // the root would scale the whole figure below it.
    for (engine::Vertex& x : v) {
      x.position = x.position * Vec3{1.3f, 0.01f, 1.3f} + Vec3{0, 0.02f, 0};
      // Normals take the inverse of the scale to stay square to the surface: (0, 1, 0) becomes (0,
      // 100, 0), then unit length again.
      x.normal = glm::normalize(x.normal / Vec3{1.3f, 0.01f, 1.3f});
    }
    return engine::Mesh::Create(std::move(v), engine::Meshes::Cylinder()->Indices());
  }();
};

// Built on the first call and then shared by all figures.
const Shared& Look() {
  static const Shared shared;
  return shared;
}

Object& Pivot(Object& parent, const char* name, Vec3 local) {
  Object& o = parent.GetScene().CreateObject(name, &parent);
  o.SetLayer(parent.Layer());
  o.GetTransform().SetLocalPosition(local);
  return o;
}

// A drawn part below a pivot: `mesh` scaled to `size` (units) with its centre at `centre`.
engine::MeshRenderer& Part(Object& pivot, const char* name, const MeshPtr& mesh, Vec3 size, Vec3 centre,
                           const MaterialPtr& material) {
  Object& o = Pivot(pivot, name, centre);
  // The scale sits on this leaf, not on the pivot, so it never stretches anything else hanging
  // there.
  o.GetTransform().SetLocalScale(size);
  return o.AddComponent<engine::MeshRenderer>(mesh, material);
}

// Capsules are 1 across and 2 tall at scale 1.
Vec3 CapsuleSize(float across, float tall) { return {across, tall * 0.5f, across}; }

constexpr float kLegLength = 0.84f;
constexpr float kTorsoHeight = 0.74f;
constexpr float kShoulderHeight = 0.62f;  // above the hips
constexpr float kArmLength = 0.62f;

// Paths of the role-coloured parts, below the root.
constexpr const char* kColoured[] = {"Figure/Torso/Body", "Figure/Torso/ArmL/Arm", "Figure/Torso/ArmR/Arm"};

}  // namespace

void MakeFigureMaterial(Material& m) {
  m.rim = 0.55f;
  m.castShadow = true;
}

engine::Animator& BuildCharacterLook(Object& root, const MaterialPtr& roleColour,
                                     std::shared_ptr<const engine::AnimatorController> controller,
                                     bool focus) {
  const Shared& look = Look();
  const MeshPtr capsule = engine::Meshes::Capsule();
  const MeshPtr sphere = engine::Meshes::Sphere();
  root.AddComponent<engine::MeshRenderer>(look.ring, roleColour);

  Object& figure = Pivot(root, "Figure", Vec3{0});
  for (float side : {-1.0f, 1.0f}) {
    Object& leg = Pivot(figure, side < 0 ? "LegL" : "LegR", {side * 0.16f, kFigureHipHeight, 0});
    // Centred half its length below the hip, so it swings from its top end: from 0.85 down to 0.01
    // above the ground.
    Part(leg, "Leg", capsule, CapsuleSize(0.25f, kLegLength), {0, -kLegLength * 0.5f, 0}, look.legs);
  }
  Object& torso = Pivot(figure, "Torso", {0, kFigureHipHeight, 0});
  // Sized by hand since CapsuleSize knows one width only; the height is still halved, 0.37 for
  // 0.74 units.
  auto& body = Part(torso, "Body", capsule, {0.64f, kTorsoHeight * 0.5f, 0.44f}, {0, kTorsoHeight * 0.5f, 0},
                    roleColour);
  body.castBlobShadow = true;
  body.seeThroughFocus = focus;
  for (float side : {-1.0f, 1.0f}) {
    Object& arm = Pivot(torso, side < 0 ? "ArmL" : "ArmR", {side * 0.41f, kShoulderHeight, 0});
    // The extra 0.05 lifts the arm's top just over the shoulder pivot: it spans +0.05 to -0.57.
    Part(arm, "Arm", capsule, CapsuleSize(0.18f, kArmLength), {0, -kArmLength * 0.5f + 0.05f, 0}, roleColour);
  }
  Object& head = Pivot(torso, "Head", {0, kTorsoHeight + 0.02f, 0});
  Part(head, "Skull", sphere, Vec3{0.5f}, {0, 0.24f, 0}, look.skin);
  // Eyes band on the front: which way the figure looks reads even from above.
  Part(head, "Face", engine::Meshes::Box(), {0.34f, 0.09f, 0.1f}, {0, 0.28f, 0.2f}, look.face);

  auto& animator = root.AddComponent<engine::Animator>();
  animator.SetController(std::move(controller));
  return animator;
}

// Swaps the material on ring, body and arms; legs, skin and face keep theirs. A part that isn't
// found is skipped.
void SetCharacterColour(Object& root, const MaterialPtr& roleColour) {
  if (auto* ring = root.GetComponent<engine::MeshRenderer>()) ring->SetMaterial(roleColour);
  for (const char* path : kColoured)
    if (engine::Transform* t = root.GetTransform().Find(path))
      if (auto* r = t->GetObject().GetComponent<engine::MeshRenderer>()) r->SetMaterial(roleColour);
}

}  // namespace game
