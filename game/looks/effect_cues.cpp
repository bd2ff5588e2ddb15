/*
 * Turns the showing of a character's effect objects into bursts in a shared effect pool.
 * AddCharacterCues runs once the character is built and hangs an EffectCue on each known effect
 * object it finds, plus a RunningDust on the root. From then on a cue fires when its object is
 * enabled or shown again, picks its bursts by kind and reads the team colour at that moment.
 * Without a pool nothing is emitted.
 */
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

using engine::EffectShape;
using engine::Vec3;
using engine::Vec4;

Vec4 Opaque(Vec3 c) { return {c, 1.0f}; }
// Towards white: the bright core of a flash or a label that must read on any floor.
Vec3 Lighter(Vec3 c, float amount) { return c + (Vec3(1.0f) - c) * amount; }

// Least seconds between two puffs. The timers restart from zero, so the real gap rounds up to
// whole frames: at 60 frames a second a trail puff comes every third frame, 0.05 s apart.
constexpr float kTrailEvery = 0.04f, kPuffEvery = 0.13f;
constexpr float kRunningSpeed = 2.5f;  // units a second: slower is walking, no dust

}  // namespace

namespace bursts {

// The fields follow EffectBurst's order: shape, count, origin, color, speed, jitter, rise, gravity,
// drag, life, size, endSize, radius, flat, fade.

void Catch(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  // Fields left out, such as endSize here, keep EffectBurst's own defaults.
  pool.Emit({.shape = EffectShape::Shard,
             .count = 14,
             .origin = at,
             .color = Opaque(colour),
             .speed = 5.0f,
             .rise = 3.0f,
             .gravity = -14.0f,
             .drag = 0.8f,
             .life = 0.75f,
             .size = 0.24f,
             .fade = false});
  // Lightened halfway to white, so a channel of 0.2 becomes 0.6 and the sparks stand out from the
  // shards in the plain colour.
  pool.Emit({.shape = EffectShape::Spark,
             .count = 10,
             .origin = at,
             .color = Opaque(Lighter(colour, 0.5f)),
             .speed = 3.5f,
             .rise = 3.0f,
             .gravity = -4.0f,
             .drag = 0.8f,
             .life = 0.5f,
             .size = 0.35f});
}

void Sparkle(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  pool.Emit({.shape = EffectShape::Spark,
             .count = 14,
             .origin = at,
             .color = Opaque(Lighter(colour, 0.35f)),
             .speed = 1.6f,
             .rise = 2.2f,
             .gravity = -1.5f,
             .drag = 1.2f,
             .life = 0.8f,
             .size = 0.22f,
             .radius = 0.6f});
}

void Flash(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  // A bright core swelling and gone in a blink, and sparks flying off it.
  pool.Emit({.shape = EffectShape::Ball,
             .count = 1,
             .origin = at,
             .color = {Lighter(colour, 0.6f), 0.85f},
             .speed = 0,
             .rise = 0,
             .gravity = 0,
             .life = 0.22f,
             .size = 0.8f,
             .endSize = 2.6f});
  pool.Emit({.shape = EffectShape::Spark,
             .count = 8,
             .origin = at,
             .color = Opaque(colour),
             .speed = 6.0f,
             .rise = 0.5f,
             .gravity = -3.0f,
             .drag = 3.0f,
             .life = 0.35f,
             .size = 0.3f});
}

// Sizes are widths, hence the doubled radius. An opening ring grows from 0.4 to the full width; a
// closing one runs the other way and faster: radius 1.6 shrinks from 3.2 to 0.6 in 0.45 s.
void Ring(engine::EffectPool& pool, Vec3 ground, Vec3 colour, float radius, bool closing) {
  pool.Emit({.shape = EffectShape::Ring,
             .count = 1,
             .origin = ground + Vec3(0, 0.06f, 0),
             .color = {Lighter(colour, 0.2f), 0.9f},
             .speed = 0,
             .rise = 0,
             .gravity = 0,
             .life = closing ? 0.45f : 0.8f,
             .size = closing ? radius * 2.0f : 0.4f,
             .endSize = closing ? 0.6f : radius * 2.0f});
}

// Points start this far over the effects holder, which sits just under the name plate: the plate's
// text reaches about 1.0 higher, so a label set lower crosses the name as it rises.
constexpr float kPointsAbove = 1.5f;

void Points(engine::EffectPool& pool, Vec3 at, Vec3 colour, const std::string& label) {
  if (label.empty()) return;
  pool.EmitLabel(label, at + Vec3(0, kPointsAbove, 0), Opaque(Lighter(colour, 0.45f)), 0.9f, 1.2f, 1.8f);
}

void Dust(engine::EffectPool& pool, Vec3 feet) {
  pool.Emit({.shape = EffectShape::Ball,
             .count = 1,
             .origin = feet + Vec3(0, 0.12f, 0),
             .color = {0.86f, 0.80f, 0.66f, 0.55f},
             .speed = 0.5f,
             .rise = 0.5f,
             .gravity = 0,
             .drag = 2.5f,
             .life = 0.45f,
             .size = 0.25f,
             .endSize = 0.6f,
             .radius = 0.25f,
             .flat = true});
}

// Each ball shrinks almost to nothing over 0.45 s, so with one every 0.05 s about nine are alive
// at once and form a tapering tail.
void Trail(engine::EffectPool& pool, Vec3 at, Vec3 colour) {
  pool.Emit({.shape = EffectShape::Ball,
             .count = 1,
             .origin = at,
             .color = {Lighter(colour, 0.3f), 0.75f},
             .speed = 0.2f,
             .rise = 0.2f,
             .gravity = 0,
             .life = 0.45f,
             .size = 0.6f,
             .endSize = 0.05f});
}

}  // namespace bursts

// Looked up at every burst and never stored, so a recoloured character shows its new colour at
// once. Colour serves when there is no renderer or it has no material.
Vec3 EffectCue::TeamColour() const {
  if (const engine::MeshRenderer* r = Team.Get())
    if (r->GetMaterial()) return Vec3(r->GetMaterial()->color);
  return Colour;
}

void EffectCue::OnEnable() {
  // Noted before the burst, so the next Update doesn't take this same showing for a new one and
  // burst twice.
  shown_ = GetObject().ShowRequests();
  sinceTrail_ = 0;
  Burst();
}

void EffectCue::Burst() {
  engine::EffectPool* pool = Pool.Get();
  if (!pool) return;
  const Vec3 at = GetTransform().Position();
  // Rings lie on the floor, taken to be at height 0, however high the effect object hangs.
  const Vec3 ground(at.x, 0.0f, at.z);
  const Vec3 colour = TeamColour();
  switch (Kind) {
    case CueKind::Catch:
    case CueKind::Rescue:
      bursts::Catch(*pool, at, colour);
      bursts::Ring(*pool, ground, colour, 2.0f, false);
      bursts::Points(*pool, at, colour, Label);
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
      bursts::Points(*pool, at, colour, Label);
      break;
    case CueKind::Fill:
      // The one kind that uses Radius; the other rings have fixed sizes.
      bursts::Ring(*pool, ground, colour, Radius, false);
      bursts::Sparkle(*pool, ground + Vec3(0, 0.5f, 0), colour);
      break;
  }
}

void EffectCue::Update() {
  // Shown again while still on (a second catch before the first one's display ends): a new event.
  if (const std::uint32_t shown = GetObject().ShowRequests(); shown != shown_) {
    // Only a difference counts, so several requests between two updates give a single burst.
    shown_ = shown;
    Burst();
  }
  // The other kinds are done after their burst; only a boost goes on emitting while its object is
  // on.
  if (Kind != CueKind::Boost) return;
  sinceTrail_ += engine::Time::DeltaTime();
  if (sinceTrail_ < kTrailEvery) return;
  // Time left over is dropped, so a long frame gives one puff, not a bunch of them in the same
  // spot.
  sinceTrail_ = 0;
  if (engine::EffectPool* pool = Pool.Get()) {
    // From the body's middle, not the effect's place over the head.
    const engine::Transform* body = GetTransform().Parent() ? GetTransform().Parent()->Parent() : nullptr;
    // The body is two levels up, as in root/Effects/BoostedEffect. An object hung less deep falls
    // back to its own position.
    const Vec3 at = body ? body->Position() + Vec3(0, 1.0f, 0) : GetTransform().Position();
    bursts::Trail(*pool, at, TeamColour());
  }
}

// Measures speed from the change in position between frames. The first frame, and a frame in which
// no time passes, only record the place: there is nothing to compare with, or the division by dt
// would fail.
void RunningDust::LateUpdate() {
  const Vec3 now = GetTransform().Position();
  const float dt = engine::Time::DeltaTime();
  if (!placed_ || !(dt > 0)) {
    placed_ = true;
    last_ = now;
    return;
  }
  // Height is left out, so rising or falling raises no dust. Moving 0.1 units in 1/60 s is 6 units
  // a second and counts as running; 0.03 units is 1.8 and doesn't.
  const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
  // Stored before the early return below, so the next distance covers one frame even when no puff
  // comes.
  last_ = now;
  sincePuff_ += dt;
  // A jump of many units in a frame is a respawn, not running.
  if (moved / dt < kRunningSpeed || moved > 3.0f || sincePuff_ < kPuffEvery) return;
  sincePuff_ = 0;
  if (engine::EffectPool* pool = Pool.Get()) bursts::Dust(*pool, {now.x, 0.0f, now.z});
}

void AddCharacterCues(engine::Object& root, const engine::Handle<engine::EffectPool>& pool,
                      const std::string& points) {
  if (!pool) return;
  struct Known {
    const char* path;
    CueKind kind;
    bool labelled;
  };
  // The runner effects are listed both under "RunnerEffects" and directly below the root, so one
  // table serves both layouts. Paths a character lacks are skipped.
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
    // Holds the renderer rather than its colour, which lets SetCharacterColour reach the cues
    // without touching them.
    if (ring) cue.Team = *ring;
    // A caught runner's ring closes in the catchers' red, whoever is caught.
    if (k.kind == CueKind::Caught) {
      // Team has to be emptied, since TeamColour prefers it to Colour.
      cue.Team.Reset();
      cue.Colour = {0.95f, 0.3f, 0.25f};
    }
    if (k.labelled) cue.Label = points;
  }
  root.AddComponent<RunningDust>().Pool = pool;
}

}  // namespace game
