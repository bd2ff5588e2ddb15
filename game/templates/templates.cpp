#include "game/templates/templates.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener_anchor.h"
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
#include "game/camera/name_plate_script.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"
#include "game/looks/effect_cues.h"
#include "game/looks/flag_look.h"
#include "game/looks/game_sounds.h"
#include "game/looks/palette.h"
#include "game/maps/nav_setup.h"
#include "game/player/player_roles.h"
#include "game/player/player_script.h"
#include "game/templates/player_runner_parts.h"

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
  std::vector<engine::Vertex> vertices = mesh->Vertices();
  for (engine::Vertex& v : vertices) {
    v.position = v.position * scale + offset;
    v.normal = glm::normalize(v.normal / scale);
  }
  return engine::Mesh::Create(std::move(vertices), mesh->Indices());
}

MaterialPtr Figure(Vec3 rgb) {
  MaterialPtr m = Material::Opaque(rgb);
  MakeFigureMaterial(*m);
  return m;
}

struct Looks {
  MeshPtr flagPole = Reshaped(engine::Meshes::Cylinder(), {0.15f, 1.0f, 0.15f}, {0, 1, 0});
  MeshPtr pad = Reshaped(engine::Meshes::Cylinder(), {2.0f, 0.03f, 2.0f}, {0, 0.03f, 0});
  MeshPtr areaPad = Reshaped(engine::Meshes::Cylinder(), {3.0f, 0.03f, 3.0f}, {0, 0.03f, 0});
  MeshPtr bar = Reshaped(engine::Meshes::Box(), {1.2f, 0.12f, 0.02f}, {0, 0, 0});
  MeshPtr effect = Reshaped(engine::Meshes::Sphere(), Vec3{0.5f}, {0, 0, 0});
  MaterialPtr chaser = Figure(palette::kChasers);
  MaterialPtr runner = Figure(palette::kRunners);
  // The player in one colour whatever the role, and one no team wears: red chasers, blue runners.
  MaterialPtr playerChaser = Figure(kPlayerColour);
  MaterialPtr playerRunner = Figure(kPlayerColour);
  MaterialPtr arrow = Material::Unlit({1.0f, 1.0f, 1.0f, 1.0f});
  MaterialPtr capturedArrow = Material::Unlit({1.0f, 0.3f, 0.3f, 1.0f});
  MaterialPtr flag = Material::Emissive(palette::kFlag);
  MaterialPtr submission = Material::Transparent(palette::kSubmission);
  MaterialPtr area = Material::Transparent(palette::kArea);
  MaterialPtr securedArea = Material::Transparent(palette::kSecuredArea);
  MaterialPtr stamina = Material::Unlit({0.3f, 0.9f, 0.3f, 1.0f});
  MaterialPtr boost = Material::Unlit({0.3f, 0.6f, 1.0f, 1.0f});
  MaterialPtr effectGlow = Material::Emissive({1.0f, 1.0f, 0.8f}, 1.0f);
  MaterialPtr refreshGlow = Material::Emissive({0.3f, 1.0f, 0.4f}, 1.0f);
  MaterialPtr hitGlow = Material::Emissive({1.0f, 0.2f, 0.15f}, 1.0f);
  MaterialPtr coinsGlow = Material::Emissive({1.0f, 0.85f, 0.2f}, 1.0f);
  MaterialPtr tiredGlow = Material::Emissive({0.55f, 0.5f, 0.7f}, 0.8f);
  MaterialPtr boostGlow = Material::Emissive({0.25f, 0.6f, 1.0f}, 1.0f);
  // The player's marker: a bright ring on the ground that no agent carries.
  MeshPtr marker = Reshaped(engine::Meshes::Ring(), {2.4f, 1.0f, 2.4f}, {0, 0.04f, 0});
  MaterialPtr markerGlow = Material::Unlit({1.0f, 0.95f, 0.35f, 1.0f});
  // Sounds the player's body and effects carry.
  std::shared_ptr<const engine::AudioClip> footstep = sounds::Footstep();
  std::shared_ptr<const engine::AudioClip> hit = sounds::Hit();
  std::shared_ptr<const engine::AudioClip> panting = sounds::Panting();
};

const Looks& Look() {
  static const Looks looks;
  return looks;
}

Object& Child(Scene& scene, Object& parent, const char* name, Vec3 local = Vec3{0.0f}) {
  Object& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.SetLayer(parent.Layer());
  return o;
}

engine::MeshRenderer& Draw(Object& o, const MeshPtr& mesh, const MaterialPtr& material) {
  return o.AddComponent<engine::MeshRenderer>(mesh, material);
}

// Child 0 of a target: its mini-map pointer, inactive until the organizer hooks it onto the player.
struct Pointer {
  Object* object;
  DirectionPointer* script;
  Object* normalArrow;
  Object* capturedArrow;  // agents only
};

Pointer MakePointer(Scene& scene, Object& target, bool withCapturedArrow, const TemplateContext& context) {
  const Looks& look = Look();
  Object& p = Child(scene, target, "DirPointer");
  p.SetLayer(kLayerPointers);
  auto& script = p.AddComponent<DirectionPointer>();
  script.ThisTransform = p;
  script.Target = target;
  script.MiniMapCamera = context.miniMapCamera;
  Object& arrow = Child(scene, p, "NormalArrow");
  arrow.GetTransform().SetLocalScale(Vec3{2.0f});
  Draw(arrow, engine::Meshes::Arrow(), look.arrow);
  script.PointerArrow = arrow;
  Object* captured = nullptr;
  if (withCapturedArrow) {
    captured = &Child(scene, p, "CapturedArrow");
    captured->GetTransform().SetLocalScale(Vec3{2.0f});
    Draw(*captured, engine::Meshes::Arrow(), look.capturedArrow);
    captured->SetActive(false);
  }
  p.SetActive(false);
  return {&p, &script, &arrow, captured};
}

// A chaser's volume is a seeker's: it meets the runners' volumes, never another chaser's, which
// nothing reads.
Object& MakeDetection(Scene& scene, Object& root, bool chaser) {
  Object& d = Child(scene, root, "Detection");
  d.SetLayer(chaser ? engine::kLayerSeeker : engine::kLayerDetection);
  d.SetTag(chaser ? "ChaserDetected" : "RunnerDetected");
  auto& box = d.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(kDetectionSize);
  box.SetCenter({0, kDetectionSize.y * 0.5f, 0});
  return d;
}

// Every character's body: root, rigid body and trigger capsule (the look comes last: child order is
// fixed). A solid body is a dynamic rigid body whose first collider is a solid capsule (walls stop
// it; it reports no contacts) under the trigger capsule that reports them; the others are kinematic
// trigger capsules.
struct Body {
  Object* root;
  engine::Rigidbody* rigidbody;
  engine::CapsuleCollider* collider;
};

Body MakeBody(Scene& scene, const char* name, const char* tag, Vec3 position, bool solid = false) {
  Object& root = scene.CreateObject(name);
  root.SetTag(tag);
  root.SetLayer(engine::kLayerBody);
  root.GetTransform().SetPosition(position);
  auto& rb = root.AddComponent<engine::Rigidbody>();
  rb.SetKinematic(!solid);
  rb.SetUseGravity(false);
  if (solid) {
    // It stands on the level's floor without touching it: no floor friction, height frozen.
    rb.SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    // Moved at the physics rate, drawn (and followed by the camera) at the display's.
    rb.SetInterpolate(true);
    auto& shape = root.AddComponent<engine::CapsuleCollider>();  // first: the body's physical shape
    shape.SetSolidOnly(true);
    shape.SetRadius(kBodyRadius);
    shape.SetHeight(kBodyHeight - 0.1f);
    shape.SetCenter({0, kBodyHeight * 0.5f, 0});
  }
  auto& body = root.AddComponent<engine::CapsuleCollider>();
  body.SetTrigger(true);
  body.SetRadius(kBodyRadius);
  body.SetHeight(kBodyHeight);
  body.SetCenter({0, kBodyHeight * 0.5f, 0});
  return {&root, &rb, &body};
}

// The name plate (child 2: name, stamina and boost bars) and the effect objects (child 3), the same
// for the player and every agent: fills `parts` (the character's main component takes them as they
// are) and returns the name label, which each main component keeps under its own name.
engine::TextMesh& MakeCharacterParts(Scene& scene, Object& root, const TemplateContext& context,
                                     CharacterParts& parts) {
  const Looks& look = Look();
  Object& holder = Child(scene, root, "StaminaAndName", {0, kBodyHeight + 0.6f, 0});
  holder.SetLayer(engine::kLayerDefault);
  holder.AddComponent<NamePlateScript>().MainCam = context.mainCamera;
  Object& nameObj = Child(scene, holder, "Name", {0, 0.35f, 0});
  auto& name = nameObj.AddComponent<engine::TextMesh>("", 0.45f);
  Object& staminaBar = Child(scene, holder, "StaminaBar");
  Object& staminaFill = Child(scene, staminaBar, "StaminaFill");
  Draw(staminaFill, look.bar, look.stamina);
  Object& boostBar = Child(scene, holder, "BoostBar", {0, -0.2f, 0});
  Object& boostFill = Child(scene, boostBar, "BoostFill");
  Draw(boostFill, look.bar, look.boost);
  boostBar.SetActive(false);  // shown only while boosted
  parts.StaminaAndNameObj = holder;
  parts.StaminaBarGO = staminaBar;
  parts.StaminaBarT = staminaFill;
  parts.BoostBarGO = boostBar;
  parts.BoostBarT = boostFill;

  Object& effects = Child(scene, root, "Effects", {0, kBodyHeight + 0.2f, 0});
  effects.SetLayer(engine::kLayerDefault);
  auto effect = [&](const char* effectName, const MaterialPtr& glow) -> Object& {
    Object& e = Child(scene, effects, effectName);
    Draw(e, look.effect, glow);
    e.SetActive(false);
    return e;
  };
  // Each condition glows in its own colour, so tired, hit and boosted read apart at a glance.
  parts.RefreshEffectObj = effect("RefreshEffect", look.refreshGlow);
  parts.HitEffectObj = effect("HitEffect", look.hitGlow);
  parts.AddCoinsEffectObj = effect("AddCoinsEffect", look.coinsGlow);
  parts.TiredEffectObj = effect("TiredEffect", look.tiredGlow);
  parts.BoostedEffectObj = effect("BoostedEffect", look.boostGlow);
  parts.AgentCatchEffectObj = effect("AgentCatchEffect", look.effectGlow);
  return name;
}

// The runner agent's own effects and the flag it carries, all inactive.
struct RunnerEffects {
  Object *flag, *caught, *change, *rescue, *released, *flagOrArea;
};

RunnerEffects MakeRunnerEffects(Scene& scene, Object& root) {
  const Looks& look = Look();
  Object& holder = Child(scene, root, "RunnerEffects", {0, kBodyHeight + 0.2f, 0});
  holder.SetLayer(engine::kLayerDefault);
  auto effect = [&](const char* name) -> Object* {
    Object& e = Child(scene, holder, name);
    Draw(e, look.effect, look.effectGlow);
    e.SetActive(false);
    return &e;
  };
  Object& flag = Child(scene, root, "Flag", {0.4f, 0.8f, 0});
  flag.SetLayer(engine::kLayerDefault);
  Draw(flag, look.flagPole, FlagPoleLook());
  AddWavingBanner(flag, {0, 1.85f, 0}, look.flag);
  flag.SetActive(false);
  return {&flag,
          effect("CaughtEffect"),
          effect("AgentChangeEffect"),
          effect("AgentRescueEffect"),
          effect("ReleasedEffect"),
          effect("FlagOrAreaEffect")};
}

AgentParts MakeAgent(Scene& scene, Vec3 position, bool chaser, const TemplateContext& context) {
  const Looks& look = Look();
  const Body body = MakeBody(scene, chaser ? "Chaser" : "Runner", chaser ? "Chaser" : "Runner", position);
  Object& root = *body.root;
  const Pointer pointer = MakePointer(scene, root, !chaser, context);
  Object& detection = MakeDetection(scene, root, chaser);
  CharacterParts character;
  engine::TextMesh& name = MakeCharacterParts(scene, root, context, character);
  // A push makes the body dynamic for a second: it slides, it does not tip over or fly.
  body.rigidbody->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);

  auto& agent = root.AddComponent<AgentScript>();
  static_cast<CharacterParts&>(agent) = character;
  agent.ThisAgentName = name;
  const auto controllers = CharacterControllers();
  agent.NewAnimatorController.assign(controllers.begin(), controllers.end());
  agent.ThisAgent = AddNavAgent(root);
  agent.ThisTransform = root;
  agent.ThisAgentRB = body.rigidbody;
  agent.ThisAgentColl = body.collider;
  agent.ThisIsAChaser = chaser;
  agent.MainCam = context.mainCamera;
  AgentParts parts{root, agent, nullptr, nullptr, *pointer.object};
  if (chaser) {
    root.AddComponent<AgentChaser>().MainScript = agent;
  } else {
    auto& runner = root.AddComponent<AgentRunner>();
    runner.MainScript = agent;
    auto& marker = root.AddComponent<IfAgentVisible>();
    marker.ItsDirPointerObj = *pointer.object;
    marker.ItsDirPointerObjScript = pointer.script;
    marker.NormalArrow = *pointer.normalArrow;
    marker.CapturedArrow = *pointer.capturedArrow;
    runner.ThisAgent = agent.ThisAgent;
    runner.ThisTransform = root;
    runner.DetectColl = detection.GetComponent<engine::BoxCollider>();
    runner.DetectCollObj = detection;
    runner.ItsVisibityScript = marker;
    runner.AgentChaserMat = look.chaser;
    parts.runner = runner;
    parts.marker = marker;
  }
  engine::Animator& animator =
      BuildCharacterLook(root, chaser ? look.chaser : look.runner, CharacterControllers().front());
  agent.ThisAnimator = animator;
  if (auto* runner = root.GetComponent<AgentRunner>()) {
    runner->ThisAnimator = animator;
    // After the figure: the children before it keep their fixed order.
    const RunnerEffects rfx = MakeRunnerEffects(scene, root);
    runner->FlagObject = *rfx.flag;
    runner->CaughtEffectObj = *rfx.caught;
    runner->AgentChangeEffectObj = *rfx.change;
    runner->AgentRescueEffectObj = *rfx.rescue;
    runner->RefreshEffectObj = *rfx.released;
    runner->FlagOrAreaEffect = *rfx.flagOrArea;
    // The parts in the runner colour take the chaser colour when it turns chaser.
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers)
      if (r->GetMaterial() == look.runner) runner->ThisAgentRend.emplace_back(r);
  }
  AddCharacterCues(root, context.effects,
                   "+" + std::to_string(chaser ? root.GetComponent<AgentChaser>()->RewardCoins
                                               : root.GetComponent<AgentRunner>()->RewardCoins));
  // A runner turns chaser by adding the chaser part before its own goes.
  if (!chaser) root.ReserveComponents(root.Components().size() + 1);
  return parts;
}

// Child 0 of the player: one holder per kind of target, all inactive.
void MakePointerHolders(Scene& scene, Object& player, PlayerParts& parts) {
  Object& holders = Child(scene, player, "DirPointers");
  holders.SetLayer(kLayerPointers);
  auto holder = [&](Object& parent, const char* name) -> Object& {
    Object& o = Child(scene, parent, name);
    o.SetActive(false);
    return o;
  };
  parts.chaserPointers = holder(holders, "ChaserPointers");
  parts.runnerPointers = holder(holders, "RunnerPointers");
  Object& flags = Child(scene, holders, "FlagPointers");
  parts.flagCollectionPointers = holder(flags, "FlagCollectionPointers");
  parts.flagSubmissionPointers = holder(flags, "FlagSubmissionPointers");
  parts.areaPointers = holder(holders, "AreaPointers");
}

PlayerParts MakePlayer(Scene& scene, Vec3 position, bool chaser, const TemplateContext& context) {
  const Looks& look = Look();
  // The name must begin with "Player": scenery recognises the player by it.
  const Body body = MakeBody(scene, "Player", chaser ? "Chaser" : "Runner", position, true);
  Object& root = *body.root;
  PlayerParts parts;
  parts.root = root;
  MakePointerHolders(scene, root, parts);
  Object& detection = MakeDetection(scene, root, chaser);
  CharacterParts character;
  engine::TextMesh& name = MakeCharacterParts(scene, root, context, character);
  if (engine::Object* plate = character.StaminaAndNameObj.Get())
    if (auto* script = plate->GetComponent<NamePlateScript>())
      script->First = true;  // never gives way to agents

  auto& player = root.AddComponent<PlayerScript>();
  static_cast<CharacterParts&>(player) = character;
  player.PlayerNameText = name;
  player.PlayerRB = body.rigidbody;
  player.MainCam = context.mainCamera;
  // The world is heard from the player (the camera follows from above and behind), with left and
  // right as the screen shows them.
  root.AddComponent<engine::AudioListenerAnchor>().facing = context.mainCamera;
  auto& steps = root.AddComponent<engine::AudioSource>(look.footstep);
  steps.loop = true;
  steps.volume = 0.5f;
  player.FootStepNoise = steps;
  engine::Object& tired = *character.TiredEffectObj;
  auto& panting = tired.AddComponent<engine::AudioSource>(look.panting);
  panting.loop = true;
  panting.volume = 0.6f;
  player.TiredEffectNoise = panting;
  character.HitEffectObj->AddComponent<engine::AudioSource>(look.hit);
  parts.script = player;
  if (chaser) {
    root.AddComponent<PlayerChaser>();
  } else {
    root.AddComponent<PlayerRunner>();
  }
  player.PlayerAnimator = BuildCharacterLook(root, chaser ? look.playerChaser : look.playerRunner,
                                             CharacterControllers().front(), true);
  // What tells the player's figure from the agents' at a glance, after the figure (child order is
  // fixed): a bright ring on the ground and a gold name.
  Object& marker = Child(scene, root, "PlayerMarker");
  marker.SetLayer(engine::kLayerDefault);
  Draw(marker, look.marker, look.markerGlow);
  name.SetColor({1.0f, 0.9f, 0.3f, 1.0f});
  // After the figure: the children before it keep their fixed order.
  if (auto* runner = root.GetComponent<PlayerRunner>())
    WirePlayerRunner(scene, root, detection, character.RefreshEffectObj, *runner);
  const PlayerChaser* asChaser = root.GetComponent<PlayerChaser>();
  const PlayerRunner* asRunner = root.GetComponent<PlayerRunner>();
  AddCharacterCues(root, context.effects,
                   "+" + std::to_string(asChaser ? asChaser->RewardCoins : asRunner->RewardCoins));
  return parts;
}

// A place's ring filling it out when it is secured, in the colour `coloured` is drawn in.
void AddPlaceCue(Object& effect, Object& coloured, float radius, const TemplateContext& context) {
  if (!context.effects) return;
  auto& cue = effect.AddComponent<EffectCue>();
  cue.Pool = context.effects;
  cue.Kind = CueKind::Fill;
  cue.Radius = radius;
  if (auto* r = coloured.GetComponent<engine::MeshRenderer>()) cue.Team = *r;
}

// A point the runners touch: a trigger volume on the level layer and its pointer.
struct Point {
  Object* root;
  Pointer pointer;
};

Point MakePoint(Scene& scene, const char* name, const char* tag, Vec3 position, Vec3 triggerSize,
                const TemplateContext& context) {
  Object& root = scene.CreateObject(name);
  root.SetTag(tag);
  root.SetLayer(engine::kLayerLevel);
  root.GetTransform().SetPosition(position);
  auto& trigger = root.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize(triggerSize);
  trigger.SetCenter({0, triggerSize.y * 0.5f, 0});
  return {&root, MakePointer(scene, root, false, context)};
}

}  // namespace

AgentParts ChaserTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  return MakeAgent(scene, position, true, context);
}
AgentParts RunnerTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  return MakeAgent(scene, position, false, context);
}
PlayerParts PlayerChaserTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  return MakePlayer(scene, position, true, context);
}
PlayerParts PlayerRunnerTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  return MakePlayer(scene, position, false, context);
}

PointParts FlagCollectionTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  const Looks& look = Look();
  const Point point =
      MakePoint(scene, "FlagCollection", "CollectFlag", position, {1.5f, 2.0f, 1.5f}, context);
  auto& renderer = Draw(*point.root, look.flagPole, FlagPoleLook());
  AddWavingBanner(*point.root, {0, 1.85f, 0}, look.flag);
  auto& marker = point.root->AddComponent<IfFlagCollectionVisible>();
  marker.ItsDirPointerObj = *point.pointer.object;
  marker.ItsRenderer = renderer;
  return {*point.root, *point.pointer.object};
}

PointParts FlagSubmissionTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  const Looks& look = Look();
  const Point point = MakePoint(scene, "FlagSubmission", "SubmitFlag", position, {2.0f, 2.0f, 2.0f}, context);
  Draw(*point.root, look.pad, look.submission);
  Object& effect = Child(scene, *point.root, "FlagSubmitEffect", {0, 1.0f, 0});
  Draw(effect, look.effect, look.effectGlow);
  effect.SetActive(false);
  AddPlaceCue(effect, *point.root, 2.0f, context);
  auto& marker = point.root->AddComponent<IfFlagSubmissionVisible>();
  marker.ItsDirPointerObj = *point.pointer.object;
  marker.FlagSubmitEffect = effect;
  return {*point.root, *point.pointer.object};
}

PointParts AreaTemplate(Scene& scene, Vec3 position, const TemplateContext& context) {
  const Looks& look = Look();
  Object& secured = scene.CreateObject("SecuredArea");
  secured.SetLayer(engine::kLayerLevel);
  secured.GetTransform().SetPosition(position);
  Draw(secured, look.areaPad, look.securedArea);
  secured.SetActive(false);
  AddPlaceCue(secured, secured, 3.0f, context);

  const Point point = MakePoint(scene, "Area", "Area", position, {3.0f, 2.0f, 3.0f}, context);
  Draw(*point.root, look.areaPad, look.area);
  auto& marker = point.root->AddComponent<IfAreaVisible>();
  marker.ItsDirPointerObj = *point.pointer.object;
  marker.ItsSecuredArea = secured;
  return {*point.root, *point.pointer.object};
}

}  // namespace game
