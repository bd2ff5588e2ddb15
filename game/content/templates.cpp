/*
 * Builds the object trees of the agents, the player, the flag points and the areas. The public
 * functions at the end choose a shared builder: MakeAgent and MakePlayer start from MakeBody and
 * hang a detection volume, a name plate and effects on it, while the level objects start from
 * MakePoint. The helpers return plain pointers to the parts they made, and the builders copy these
 * into the fields of the script components. Meshes and materials come from a single shared Looks.
 * The order of creation decides the child indices, so moving a call can change which child other
 * code finds.
 */
#include "game/content/templates.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/agents/visibility_markers.h"
#include "game/camera/direction_pointer.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/name_plate_script.h"
#include "game/content/character_clips.h"
#include "game/content/character_look.h"
#include "game/content/game_sounds.h"
#include "game/content/nav_setup.h"
#include "game/player/player_roles.h"
#include "game/player/player_script.h"

namespace game {

namespace {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

// A copy of `mesh` scaled and moved, so an unscaled object can carry it (its colliders and children
// then keep their own sizes).
MeshPtr Reshaped(const MeshPtr& mesh, Vec3 scale, Vec3 offset) {
  // Works on a copy, since the source mesh is shared and const. The offset is added after scaling,
  // so it is given in final units and is not scaled itself.
  std::vector<engine::Vertex> vertices = mesh->Vertices();
  for (engine::Vertex& v : vertices) {
    v.position = v.position * scale + offset;
    // Normals are divided by the scale, not multiplied, to stay perpendicular to a stretched
    // surface: under a scale of {2, 1, 2} the normal (0.6, 0.8, 0) leans towards y as (0.3, 0.8,
    // 0) before it is normalised. Every scale component must therefore be non-zero.
    v.normal = glm::normalize(v.normal / scale);
  }
  // The indices can be reused because no vertex was added or reordered. This also relies on
  // positive scales: mirroring on one axis would reverse the winding of the triangles.
  return engine::Mesh::Create(std::move(vertices), mesh->Indices());
}

// Sizes are baked into the meshes here, so the builders leave most objects at scale 1. Draw is
// handed these same pointers for each object, so a new object needs no new mesh or material.
struct Looks {
  MeshPtr flagPole = Reshaped(engine::Meshes::Cylinder(), {0.15f, 1.0f, 0.15f}, {0, 1, 0});
  MeshPtr pad = Reshaped(engine::Meshes::Cylinder(), {2.0f, 0.03f, 2.0f}, {0, 0.03f, 0});
  MeshPtr areaPad = Reshaped(engine::Meshes::Cylinder(), {3.0f, 0.03f, 3.0f}, {0, 0.03f, 0});
  MeshPtr bar = Reshaped(engine::Meshes::Box(), {1.2f, 0.12f, 0.02f}, {0, 0, 0});
  MeshPtr effect = Reshaped(engine::Meshes::Sphere(), Vec3{0.5f}, {0, 0, 0});
  MaterialPtr chaser = Material::Opaque({0.85f, 0.22f, 0.2f});
  MaterialPtr runner = Material::Opaque({0.2f, 0.45f, 0.9f});
  MaterialPtr playerChaser = Material::Opaque({1.0f, 0.55f, 0.1f});
  MaterialPtr playerRunner = Material::Opaque({0.1f, 0.8f, 0.85f});
  MaterialPtr arrow = Material::Unlit({1.0f, 1.0f, 1.0f, 1.0f});
  MaterialPtr capturedArrow = Material::Unlit({1.0f, 0.3f, 0.3f, 1.0f});
  MaterialPtr flag = Material::Emissive({0.95f, 0.85f, 0.2f});
  MaterialPtr submission = Material::Transparent({0.95f, 0.6f, 0.1f, 0.6f});
  MaterialPtr area = Material::Transparent({0.6f, 0.3f, 0.9f, 0.55f});
  MaterialPtr securedArea = Material::Transparent({0.3f, 0.9f, 0.4f, 0.55f});
  MaterialPtr stamina = Material::Unlit({0.3f, 0.9f, 0.3f, 1.0f});
  MaterialPtr boost = Material::Unlit({0.3f, 0.6f, 1.0f, 1.0f});
  MaterialPtr effectGlow = Material::Emissive({1.0f, 1.0f, 0.8f}, 1.0f);
  // The player's marker: a bright ring on the ground that no agent carries.
  MeshPtr marker = Reshaped(engine::Meshes::Ring(), {2.4f, 1.0f, 2.4f}, {0, 0.04f, 0});
  MaterialPtr markerGlow = Material::Unlit({1.0f, 0.95f, 0.35f, 1.0f});
  // Sounds the player's body and effects carry.
  std::shared_ptr<const engine::AudioClip> footstep = sounds::Footstep();
  std::shared_ptr<const engine::AudioClip> hit = sounds::Hit();
  std::shared_ptr<const engine::AudioClip> panting = sounds::Panting();
};

// The static is built on the first call and reused afterwards, so the mesh, material and sound
// factories run when a template is first needed and not during static initialisation.
const Looks& Look() {
  static const Looks looks;
  return looks;
}

// The parent's layer is read once, at creation. A holder that needs another layer must have it set
// before its own children are made, as the pointer, plate and effects holders do.
Object& Child(Scene& scene, Object& parent, const char* name, Vec3 local = Vec3{0.0f}) {
  Object& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.SetLayer(parent.Layer());
  return o;
}

// Returns the renderer so a caller can pass it on, as the flag collection point does; the other
// callers ignore it.
engine::MeshRenderer& Draw(Object& o, const MeshPtr& mesh, const MaterialPtr& material) {
  return o.AddComponent<engine::MeshRenderer>(mesh, material);
}

// Child 0 of a target: its mini-map pointer, inactive until the organizer hooks it onto the player.
struct Pointer {
  Object* object;
  DirectionPointer* script;
  Object* normalArrow;
  // Null for chasers, flag points and areas. It may be dereferenced only where MakePointer was
  // called with true, which is the runner branch of MakeAgent.
  Object* capturedArrow;  // agents only
};

Pointer MakePointer(Scene& scene, Object& target, bool withCapturedArrow) {
  const Looks& look = Look();
  Object& p = Child(scene, target, "DirPointer");
  // Set before the arrows are created, so that they take over the pointer layer and not the
  // target's.
  p.SetLayer(kLayerPointers);
  auto& script = p.AddComponent<DirectionPointer>();
  script.ThisTransform = p;
  script.Target = target;
  Object& arrow = Child(scene, p, "NormalArrow");
  arrow.GetTransform().SetLocalScale(Vec3{2.0f});
  Draw(arrow, engine::Meshes::Arrow(), look.arrow);
  script.PointerArrow = arrow;
  Object* captured = nullptr;
  if (withCapturedArrow) {
    captured = &Child(scene, p, "CapturedArrow");
    captured->GetTransform().SetLocalScale(Vec3{2.0f});
    Draw(*captured, engine::Meshes::Arrow(), look.capturedArrow);
    // Switched off separately from its parent, so that activating the pointer shows the normal
    // arrow alone.
    captured->SetActive(false);
  }
  p.SetActive(false);
  return {&p, &script, &arrow, captured};
}

Object& MakeDetection(Scene& scene, Object& root, const char* tag) {
  Object& d = Child(scene, root, "Detection");
  d.SetLayer(engine::kLayerDetection);
  d.SetTag(tag);
  auto& box = d.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(kDetectionSize);
  // Raised by half its height so the box stands on the root's origin: with a height of 1 it spans
  // 0 to 1, not -0.5 to 0.5.
  box.SetCenter({0, kDetectionSize.y * 0.5f, 0});
  return d;
}

// Non-owning pointers to parts just created, used while the template is being put together to fill
// the fields of the agent or player script.
struct Plate {
  Object* holder;
  engine::TextMesh* name;
  Object *staminaBar, *staminaFill, *boostBar, *boostFill;
};

Plate MakePlate(Scene& scene, Object& root) {
  const Looks& look = Look();
  // Heights add up from the root: the holder sits at 2.0 + 0.6 = 2.6, the name at 2.95, the
  // stamina bar at 2.6 and the boost bar at 2.4.
  Object& holder = Child(scene, root, "StaminaAndName", {0, kBodyHeight + 0.6f, 0});
  holder.SetLayer(engine::kLayerDefault);
  auto& plate = holder.AddComponent<NamePlateScript>();
  // A template may be built while no main camera script is registered; MainCam then keeps its
  // default value.
  if (MainCamScript* cam = MainCamScript::MainCameraScript.Get()) plate.MainCam = cam->GetObject();
  Object& nameObj = Child(scene, holder, "Name", {0, 0.35f, 0});
  auto& text = nameObj.AddComponent<engine::TextMesh>("", 0.45f);
  Object& staminaBar = Child(scene, holder, "StaminaBar");
  // The bar is an undrawn holder that can be switched on and off, and the fill below it carries
  // the mesh. Scripts receive the two separately, the bar as the object and the fill as the
  // transform.
  Object& staminaFill = Child(scene, staminaBar, "StaminaFill");
  Draw(staminaFill, look.bar, look.stamina);
  Object& boostBar = Child(scene, holder, "BoostBar", {0, -0.2f, 0});
  Object& boostFill = Child(scene, boostBar, "BoostFill");
  Draw(boostFill, look.bar, look.boost);
  boostBar.SetActive(false);  // shown only while boosted
  return {&holder, &text, &staminaBar, &staminaFill, &boostBar, &boostFill};
}

struct Effects {
  Object *refresh, *hit, *addCoins, *tired, *boosted, *agentCatch;
};

// All six effects share one place, mesh and material; they differ by name and by the script field
// that refers to them. The holder stays active, so switching on a single effect is enough to show
// it.
Effects MakeEffects(Scene& scene, Object& root) {
  Object& holder = Child(scene, root, "Effects", {0, kBodyHeight + 0.2f, 0});
  holder.SetLayer(engine::kLayerDefault);
  auto effect = [&](const char* name) -> Object* {
    Object& e = Child(scene, holder, name);
    Draw(e, Look().effect, Look().effectGlow);
    e.SetActive(false);
    return &e;
  };
  // A braced list is evaluated left to right, so the children are created in this order and land
  // in the matching fields. Arguments of an ordinary function call would not guarantee that order.
  return {effect("RefreshEffect"), effect("HitEffect"),     effect("AddCoinsEffect"),
          effect("TiredEffect"),   effect("BoostedEffect"), effect("AgentCatchEffect")};
}

// What agents and the player share: root, body, rigid body (the look comes last: child order is
// fixed). A solid body is a dynamic rigid body whose first collider is a solid capsule (walls stop
// it; it reports no contacts) under the trigger capsule that reports them; the others are kinematic
// trigger capsules.
Object& MakeBody(Scene& scene, const char* name, const char* tag, Vec3 position, engine::Rigidbody*& rb,
                 engine::CapsuleCollider*& body, bool solid = false) {
  Object& root = scene.CreateObject(name);
  root.SetTag(tag);
  root.SetLayer(engine::kLayerBody);
  root.GetTransform().SetPosition(position);
  rb = &root.AddComponent<engine::Rigidbody>();
  rb->SetKinematic(!solid);
  rb->SetUseGravity(false);
  if (solid) {
    // It stands on the level's floor without touching it: no floor friction, height frozen.
    rb->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto& shape = root.AddComponent<engine::CapsuleCollider>();  // first: the body's physical shape
    shape.SetSolidOnly(true);
    shape.SetRadius(kBodyRadius);
    // Slightly shorter than the trigger but with the same centre: a height of 1.9 around 1.0 spans
    // 0.05 to 1.95, which leaves the gap above the floor.
    shape.SetHeight(kBodyHeight - 0.1f);
    shape.SetCenter({0, kBodyHeight * 0.5f, 0});
  }
  // Callers get this trigger capsule through `body` in both cases, never the solid one, so what
  // they keep is the collider that reports contacts.
  body = &root.AddComponent<engine::CapsuleCollider>();
  body->SetTrigger(true);
  body->SetRadius(kBodyRadius);
  body->SetHeight(kBodyHeight);
  body->SetCenter({0, kBodyHeight * 0.5f, 0});
  return root;
}

Object& MakeAgent(Scene& scene, Vec3 position, bool chaser) {
  const Looks& look = Look();
  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* body = nullptr;
  Object& root =
      MakeBody(scene, chaser ? "Chaser" : "Runner", chaser ? "Chaser" : "Runner", position, rb, body);
  // These four calls fix the child indices: pointer 0, detection 1, plate 2, effects 3. A chaser
  // gets a pointer too, though no script is given it here, which keeps the later indices equal for
  // both roles.
  const Pointer pointer = MakePointer(scene, root, !chaser);
  MakeDetection(scene, root, chaser ? "ChaserDetected" : "RunnerDetected");
  const Plate plate = MakePlate(scene, root);
  const Effects fx = MakeEffects(scene, root);

  auto& agent = root.AddComponent<AgentScript>();
  agent.ThisAgent = AddNavAgent(root);
  agent.ThisTransform = root;
  agent.ThisAgentRB = rb;
  agent.ThisAgentColl = body;
  agent.BoostBarGO = *plate.boostBar;
  agent.BoostBarT = *plate.boostFill;
  agent.StaminaAndNameObj = *plate.holder;
  agent.ThisAgentName = plate.name;
  agent.StaminaBarGO = *plate.staminaBar;
  agent.StaminaBarT = *plate.staminaFill;
  agent.RefreshEffectObj = *fx.refresh;
  agent.HitEffectObj = *fx.hit;
  agent.AddCoinsEffectObj = *fx.addCoins;
  agent.TiredEffectObj = *fx.tired;
  agent.BoostedEffectObj = *fx.boosted;
  agent.AgentCatchEffectObj = *fx.agentCatch;
  agent.ThisIsAChaser = chaser;
  if (chaser) {
    // The role component is linked to the shared AgentScript on the same root, so the common state
    // stays in one place.
    root.AddComponent<AgentChaser>().MainScript = agent;
  } else {
    root.AddComponent<AgentRunner>().MainScript = agent;
    // Runners only. It needs both arrows, which is why MakePointer was passed !chaser above.
    auto& marker = root.AddComponent<IfAgentVisible>();
    marker.ItsDirPointerObj = *pointer.object;
    marker.ItsDirPointerObjScript = pointer.script;
    marker.NormalArrow = *pointer.normalArrow;
    marker.CapturedArrow = *pointer.capturedArrow;
  }
  // Called last so the figure follows the other children. front() requires the list of controllers
  // to hold at least one entry.
  BuildCharacterLook(root, chaser ? look.chaser : look.runner, CharacterControllers().front());
  return root;
}

// Child 0 of the player: one holder per kind of target, all inactive; the indices are fixed
// (1 runners, 2/0 flag collection, 2/1 flag submission, 3 areas; 0 is kept for chasers).
void MakePointerHolders(Scene& scene, Object& player) {
  Object& holders = Child(scene, player, "DirPointers");
  holders.SetLayer(kLayerPointers);
  Child(scene, holders, "ChaserPointers").SetActive(false);
  Child(scene, holders, "RunnerPointers").SetActive(false);
  // This group and DirPointers stay active while the holders inside them start switched off, so
  // showing one kind of pointer means activating one object.
  Object& flags = Child(scene, holders, "FlagPointers");
  Child(scene, flags, "FlagCollectionPointers").SetActive(false);
  Child(scene, flags, "FlagSubmissionPointers").SetActive(false);
  Child(scene, holders, "AreaPointers").SetActive(false);
}

Object& MakePlayer(Scene& scene, Vec3 position, bool chaser) {
  const Looks& look = Look();
  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* body = nullptr;
  // The name must begin with "Player": scenery recognises the player by it.
  Object& root = MakeBody(scene, "Player", chaser ? "Chaser" : "Runner", position, rb, body, true);
  // Takes index 0, where an agent has its own pointer, so detection, plate and effects keep the
  // indices 1, 2 and 3.
  MakePointerHolders(scene, root);
  Object& detection = MakeDetection(scene, root, chaser ? "ChaserDetected" : "RunnerDetected");
  const Plate plate = MakePlate(scene, root);
  const Effects fx = MakeEffects(scene, root);
  // What tells the player's figure from the agents' at a glance: the ring and a gold name.
  Object& marker = Child(scene, root, "PlayerMarker");
  marker.SetLayer(engine::kLayerDefault);
  Draw(marker, look.marker, look.markerGlow);
  plate.name->SetColor({1.0f, 0.9f, 0.3f, 1.0f});

  auto& player = root.AddComponent<PlayerScript>();
  player.PlayerRB = rb;
  auto& steps = root.AddComponent<engine::AudioSource>(look.footstep);
  steps.loop = true;
  steps.volume = 0.5f;
  player.FootStepNoise = steps;
  // The looping sound is placed on the tired effect's object, which starts inactive, and not on
  // the root as the footsteps are.
  auto& panting = fx.tired->AddComponent<engine::AudioSource>(look.panting);
  panting.loop = true;
  panting.volume = 0.6f;
  player.TiredEffectNoise = panting;
  // No player field refers to this source, unlike the other two; it is reached through the hit
  // effect's object and keeps the default loop and volume.
  fx.hit->AddComponent<engine::AudioSource>(look.hit);
  player.BoostBarGO = *plate.boostBar;
  player.BoostBarT = *plate.boostFill;
  player.StaminaAndNameObj = *plate.holder;
  player.PlayerNameText = plate.name;
  player.StaminaBarGO = *plate.staminaBar;
  player.StaminaBarT = *plate.staminaFill;
  player.RefreshEffectObj = *fx.refresh;
  player.HitEffectObj = *fx.hit;
  player.AgentCatchEffectObj = *fx.agentCatch;
  player.AddCoinsEffectObj = *fx.addCoins;
  player.BoostedEffectObj = *fx.boosted;
  player.TiredEffectObj = *fx.tired;
  if (chaser) {
    root.AddComponent<PlayerChaser>();
  } else {
    // Only the runner role is handed the detection object; for a chaser it is built and tagged but
    // not passed on.
    root.AddComponent<PlayerRunner>().DetectCollObj = detection;
  }
  player.PlayerAnimator = BuildCharacterLook(root, chaser ? look.playerChaser : look.playerRunner,
                                             CharacterControllers().front());
  return root;
}

// A point the runners touch: a trigger volume on the level layer, its look and its pointer.
Object& MakePoint(Scene& scene, const char* name, const char* tag, Vec3 position, Vec3 triggerSize,
                  Pointer& pointer) {
  Object& root = scene.CreateObject(name);
  root.SetTag(tag);
  root.SetLayer(engine::kLayerLevel);
  root.GetTransform().SetPosition(position);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize(triggerSize);
  trigger.SetCenter({0, triggerSize.y * 0.5f, 0});
  // Made before the callers add children, so the pointer is child 0 here as well. The root is the
  // return value, so the pointer's parts go back through the reference.
  pointer = MakePointer(scene, root, false);
  return root;
}

}  // namespace

// The flag selects names, tags, materials and role scripts inside the shared builder, so a change
// there reaches both roles.
Object& ChaserTemplate(Scene& scene, Vec3 position) { return MakeAgent(scene, position, true); }
Object& RunnerTemplate(Scene& scene, Vec3 position) { return MakeAgent(scene, position, false); }
Object& PlayerChaserTemplate(Scene& scene, Vec3 position) { return MakePlayer(scene, position, true); }
Object& PlayerRunnerTemplate(Scene& scene, Vec3 position) { return MakePlayer(scene, position, false); }

Object& FlagCollectionTemplate(Scene& scene, Vec3 position) {
  const Looks& look = Look();
  Pointer pointer{};
  Object& root = MakePoint(scene, "FlagCollection", "CollectFlag", position, {1.5f, 2.0f, 1.5f}, pointer);
  auto& renderer = Draw(root, look.flagPole, look.flag);
  auto& marker = root.AddComponent<IfFlagCollectionVisible>();
  marker.ItsDirPointerObj = *pointer.object;
  // The collection marker is the only one given a renderer, here that of the pole drawn on the
  // root itself.
  marker.ItsRenderer = renderer;
  return root;
}

Object& FlagSubmissionTemplate(Scene& scene, Vec3 position) {
  const Looks& look = Look();
  Pointer pointer{};
  Object& root = MakePoint(scene, "FlagSubmission", "SubmitFlag", position, {2.0f, 2.0f, 2.0f}, pointer);
  Draw(root, look.pad, look.submission);
  // Becomes child 1, after the pointer, and stays off until something activates it through
  // FlagSubmitEffect.
  Object& effect = Child(scene, root, "FlagSubmitEffect", {0, 1.0f, 0});
  Draw(effect, look.effect, look.effectGlow);
  effect.SetActive(false);
  auto& marker = root.AddComponent<IfFlagSubmissionVisible>();
  marker.ItsDirPointerObj = *pointer.object;
  marker.FlagSubmitEffect = effect;
  return root;
}

Object& AreaTemplate(Scene& scene, Vec3 position) {
  const Looks& look = Look();
  // Created without a parent, so the area's active state does not affect it. The caller gets only
  // the area's root back; ItsSecuredArea is the link to this second object.
  Object& secured = scene.CreateObject("SecuredArea");
  secured.SetLayer(engine::kLayerLevel);
  secured.GetTransform().SetPosition(position);
  Draw(secured, look.areaPad, look.securedArea);
  // Both discs use the same mesh at the same position, so they would coincide if shown together.
  secured.SetActive(false);

  Pointer pointer{};
  Object& root = MakePoint(scene, "Area", "Area", position, {3.0f, 2.0f, 3.0f}, pointer);
  Draw(root, look.areaPad, look.area);
  auto& marker = root.AddComponent<IfAreaVisible>();
  marker.ItsDirPointerObj = *pointer.object;
  marker.ItsSecuredArea = secured;
  return root;
}

}  // namespace game
