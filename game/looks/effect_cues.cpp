#include "game/looks/effect_cues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game {

namespace {

using engine::EffectBurst;
using engine::EffectShape;
using engine::Vec3;
using engine::Vec4;

Vec4 Opaque(Vec3 c) { return {c, 1.0f}; }
// Towards white: the bright core of a flash or a label that must read on any floor.
Vec3 Lighter(Vec3 c, float amount) { return c + (Vec3(1.0f) - c) * amount; }

constexpr float kTrailEvery = 0.04f, kPuffEvery = 0.13f;
constexpr float kRunningSpeed = 2.5f;  // units a second: slower is walking, no dust

}  // namespace

namespace bursts {

void Catch(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  EffectBurst shards;
  shards.shape = EffectShape::Shard;
  shards.count = 14;
  shards.origin = at;
  shards.color = Opaque(colour);
  shards.speed = 5.0f;
  shards.rise = 3.0f;
  shards.gravity = -14.0f;
  shards.drag = 0.8f;
  shards.life = 0.75f;
  shards.size = 0.24f;
  shards.fade = false;
  pool.Emit(shards);
  EffectBurst sparks = shards;
  sparks.shape = EffectShape::Spark;
  sparks.count = 10;
  sparks.color = Opaque(Lighter(colour, 0.5f));
  sparks.speed = 3.5f;
  sparks.gravity = -4.0f;
  sparks.life = 0.5f;
  sparks.size = 0.35f;
  sparks.fade = true;
  pool.Emit(sparks);
}

void Sparkle(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  EffectBurst b;
  b.shape = EffectShape::Spark;
  b.count = 14;
  b.origin = at;
  b.color = Opaque(Lighter(colour, 0.35f));
  b.speed = 1.6f;
  b.rise = 2.2f;
  b.gravity = -1.5f;
  b.drag = 1.2f;
  b.life = 0.8f;
  b.size = 0.22f;
  b.radius = 0.6f;
  pool.Emit(b);
}

void Flash(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  EffectBurst core;
  core.shape = EffectShape::Ball;
  core.count = 1;
  core.origin = at;
  core.color = {Lighter(colour, 0.6f), 0.85f};
  core.speed = 0;
  core.rise = 0;
  core.gravity = 0;
  core.life = 0.22f;
  core.size = 0.8f;
  core.endSize = 2.6f;
  pool.Emit(core);
  EffectBurst sparks;
  sparks.shape = EffectShape::Spark;
  sparks.count = 8;
  sparks.origin = at;
  sparks.color = Opaque(colour);
  sparks.speed = 6.0f;
  sparks.rise = 0.5f;
  sparks.gravity = -3.0f;
  sparks.drag = 3.0f;
  sparks.life = 0.35f;
  sparks.size = 0.3f;
  pool.Emit(sparks);
}

void Ring(engine::EffectPool& pool, Vec3 ground, Vec3 colour, float radius, bool closing) {
  EffectBurst b;
  b.shape = EffectShape::Ring;
  b.count = 1;
  b.origin = ground + Vec3(0, 0.06f, 0);
  b.color = {Lighter(colour, 0.2f), 0.9f};
  b.speed = 0;
  b.rise = 0;
  b.gravity = 0;
  b.life = closing ? 0.45f : 0.8f;
  b.size = closing ? radius * 2.0f : 0.4f;
  b.endSize = closing ? 0.6f : radius * 2.0f;
  pool.Emit(b);
}

void Points(engine::EffectPool& pool, Vec3 at, Vec3 colour, const std::string& label) {
  if (label.empty()) return;
  pool.EmitLabel(label, at, Opaque(Lighter(colour, 0.45f)), 0.9f, 1.2f, 1.8f);
}

void Dust(engine::EffectPool& pool, Vec3 feet) {
  EffectBurst b;
  b.shape = EffectShape::Ball;
  b.count = 1;
  b.origin = feet + Vec3(0, 0.12f, 0);
  b.color = {0.86f, 0.80f, 0.66f, 0.55f};
  b.speed = 0.5f;
  b.rise = 0.5f;
  b.gravity = 0;
  b.drag = 2.5f;
  b.life = 0.45f;
  b.size = 0.25f;
  b.endSize = 0.6f;
  b.radius = 0.25f;
  b.flat = true;
  pool.Emit(b);
}

void Trail(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  EffectBurst b;
  b.shape = EffectShape::Ball;
  b.count = 1;
  b.origin = at;
  b.color = {Lighter(colour, 0.3f), 0.7f};
  b.speed = 0.2f;
  b.rise = 0.2f;
  b.gravity = 0;
  b.life = 0.4f;
  b.size = 0.5f;
  b.endSize = 0.05f;
  pool.Emit(b);
}

}  // namespace bursts

Vec3 EffectCue::TeamColour() const {
  if (const engine::MeshRenderer* r = Team.Get())
    if (r->GetMaterial()) return Vec3(r->GetMaterial()->color);
  return Colour;
}

void EffectCue::OnEnable() {
  engine::EffectPool* pool = Pool.Get();
  if (!pool) return;
  const Vec3 at = GetTransform().Position();
  const Vec3 ground(at.x, 0.0f, at.z);
  const Vec3 colour = TeamColour();
  sinceTrail_ = 0;
  switch (Kind) {
    case CueKind::Catch:
    case CueKind::Rescue:
      bursts::Catch(*pool, at, colour);
      bursts::Ring(*pool, ground, colour, 2.0f, false);
      bursts::Points(*pool, at + Vec3(0, 0.6f, 0), colour, Label);
      break;
    case CueKind::Caught:
      bursts::Ring(*pool, ground, colour, 1.6f, true);
      bursts::Sparkle(*pool, at, colour);
      break;
    case CueKind::Sparkle:
    case CueKind::Boost:
      bursts::Sparkle(*pool, at, colour);
      break;
    case CueKind::Hit:
      bursts::Flash(*pool, at, colour);
      break;
    case CueKind::Secured:
      bursts::Sparkle(*pool, at, colour);
      bursts::Points(*pool, at + Vec3(0, 0.6f, 0), colour, Label);
      break;
    case CueKind::Fill:
      bursts::Ring(*pool, ground, colour, Radius, false);
      bursts::Sparkle(*pool, ground + Vec3(0, 0.5f, 0), colour);
      break;
  }
}

void EffectCue::Update() {
  if (Kind != CueKind::Boost) return;
  sinceTrail_ += engine::Time::DeltaTime();
  if (sinceTrail_ < kTrailEvery) return;
  sinceTrail_ = 0;
  if (engine::EffectPool* pool = Pool.Get()) {
    // From the body's middle, not the effect's place over the head.
    const engine::Transform* body = GetTransform().Parent() ? GetTransform().Parent()->Parent() : nullptr;
    const Vec3 at = body ? body->Position() + Vec3(0, 1.0f, 0) : GetTransform().Position();
    bursts::Trail(*pool, at, TeamColour());
  }
}

void RunningDust::LateUpdate() {
  const Vec3 now = GetTransform().Position();
  const float dt = engine::Time::DeltaTime();
  if (!placed_ || !(dt > 0)) {
    placed_ = true;
    last_ = now;
    return;
  }
  const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
  last_ = now;
  sincePuff_ += dt;
  // A jump of many units in a frame is a respawn, not running.
  if (moved / dt < kRunningSpeed || moved > 3.0f || sincePuff_ < kPuffEvery) return;
  sincePuff_ = 0;
  if (engine::EffectPool* pool = Pool.Get()) bursts::Dust(*pool, {now.x, 0.0f, now.z});
}

void FlagWave::Start() {
  rest_ = GetTransform().LocalRotation();
  const Vec3 p = GetTransform().Position();
  phase_ = std::fmod(std::abs(p.x * 1.7f + p.z * 2.3f), 6.2831853f);
}

void FlagWave::Update() {
  const float t = engine::Time::TimeSinceStart() * 6.0f + phase_;
  const float swing = std::sin(t) * 0.35f + std::sin(t * 2.3f) * 0.1f;
  GetTransform().SetLocalRotation(rest_ * glm::angleAxis(swing, Vec3(0, 1, 0)));
}

void AddWavingBanner(engine::Object& pole, Vec3 top, const std::shared_ptr<engine::Material>& look) {
  engine::Scene& scene = pole.GetScene();
  engine::Object& pivot = scene.CreateObject("BannerPivot", &pole);
  pivot.SetLayer(pole.Layer());
  pivot.GetTransform().SetLocalPosition(top);
  pivot.AddComponent<FlagWave>();
  engine::Object& banner = scene.CreateObject("Banner", &pivot);
  banner.SetLayer(pole.Layer());
  banner.GetTransform().SetLocalPosition({0.32f, -0.2f, 0});
  banner.GetTransform().SetLocalScale({0.6f, 0.4f, 0.04f});
  banner.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), look);
}

void AddCharacterCues(engine::Object& root, const engine::Handle<engine::EffectPool>& pool,
                      const std::string& points) {
  if (!pool) return;
  struct Known {
    const char* path;
    CueKind kind;
    bool labelled;
  };
  static constexpr Known kKnown[] = {
      {"Effects/AgentCatchEffect", CueKind::Catch, true},
      {"Effects/HitEffect", CueKind::Hit, false},
      {"Effects/AddCoinsEffect", CueKind::Sparkle, false},
      {"Effects/RefreshEffect", CueKind::Sparkle, false},
      {"Effects/BoostedEffect", CueKind::Boost, false},
      {"RunnerEffects/CaughtEffect", CueKind::Caught, false},
      {"RunnerEffects/AgentRescueEffect", CueKind::Rescue, true},
      {"RunnerEffects/FlagOrAreaEffect", CueKind::Secured, true},
      {"RunnerEffects/ReleasedEffect", CueKind::Sparkle, false},
      {"CaughtEffect", CueKind::Caught, false},
      {"AgentRescueEffect", CueKind::Rescue, true},
      {"FlagOrAreaEffect", CueKind::Secured, true},
  };
  auto* ring = root.GetComponent<engine::MeshRenderer>();
  for (const Known& k : kKnown) {
    engine::Object* effect = root.FindChild(k.path);
    if (!effect) continue;
    auto& cue = effect->AddComponent<EffectCue>();
    cue.Pool = pool;
    cue.Kind = k.kind;
    if (ring) cue.Team = *ring;
    // A caught runner's ring closes in the catchers' red, whoever is caught.
    if (k.kind == CueKind::Caught) {
      cue.Team.Reset();
      cue.Colour = {0.95f, 0.3f, 0.25f};
    }
    if (k.labelled) cue.Label = points;
  }
  root.AddComponent<RunningDust>().Pool = pool;
}

}  // namespace game
