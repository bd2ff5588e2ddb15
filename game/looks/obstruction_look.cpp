/*
 * Fills a map's slots with moving obstructions sized to the space around them. BuildObstructions
 * picks a kind by slot order and calls BuildObstruction, which measures the room, finds the
 * longest reach that stays over open floor, and builds a rig whose child "Arm" carries the
 * colliders and stripes. A ClipPlayer on the rig moves that child and starts out stopped. The fit
 * test, the clip and the visible parts share the same reach, travel and frame, so a change to one
 * has to be carried through the others.
 */
#include "game/looks/obstruction_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr int kRoomCells = 3;           // cells looked at each way from the slot
constexpr float kMaxReach = 3.2f;       // units: the longest arm
constexpr float kMinReach = 0.8f;       // units: the shortest arm worth building
constexpr float kWallMargin = 0.35f;    // units kept between a swept part and a wall
constexpr float kSwingDegrees = 60.0f;  // a bar swings this far either side
constexpr float kSwingSeconds = 2.4f;   // one swing there and back
constexpr float kTurnSeconds = 4.0f;    // one full turn of an arm
constexpr float kSlideSeconds = 3.0f;   // one slide there and back
constexpr float kBarHeight = 0.9f, kArmHeight = 0.45f, kPanelHeight = 1.6f;

struct Looks {
  MaterialPtr danger = engine::Material::Emissive({0.95f, 0.12f, 0.1f}, 0.7f);
  MaterialPtr white = engine::Material::Emissive({0.95f, 0.95f, 0.92f}, 0.35f);
  MaterialPtr amber = engine::Material::Emissive({1.0f, 0.7f, 0.05f}, 0.7f);
  MaterialPtr orange = engine::Material::Emissive({1.0f, 0.45f, 0.05f}, 0.6f);
  MaterialPtr black = engine::Material::Opaque({0.08f, 0.08f, 0.08f});
  MaterialPtr steel = engine::Material::Opaque({0.32f, 0.34f, 0.38f});
  MaterialPtr hitZone = engine::Material::Transparent({1.0f, 0.1f, 0.1f, 0.22f});
  MaterialPtr hitGround = engine::Material::Opaque({0.62f, 0.42f, 0.3f});
  MaterialPtr pushGround = engine::Material::Opaque({0.66f, 0.6f, 0.3f});
  MaterialPtr pushZone = engine::Material::Transparent({1.0f, 0.65f, 0.0f, 0.22f});
};

// One set of materials, made on first use and shared by all obstructions. GroundDisc tells hit
// from push by comparing pointers with this set, so callers must pass its own members, not equal
// copies.
const Looks& Look() {
  static const Looks looks;
  return looks;
}

Object& Part(Scene& scene, Object& parent, const char* name, Vec3 local, Vec3 scale,
             const std::shared_ptr<const engine::Mesh>& mesh, const MaterialPtr& material) {
  Object& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

// Stripes of two colours along local X (or Z) from -half to +half: the warning look of every part.
void Stripes(Scene& scene, Object& parent, bool alongX, float half, Vec3 thickness, float band,
             const MaterialPtr& a, const MaterialPtr& b) {
  // Rounds to a whole number of stripes, at least one, and stretches them to fill the length: a
  // half of 3.2 with band 0.5 gives 12.8, so 13 stripes of about 0.49.
  const int count = std::max(1, static_cast<int>(std::round(2 * half / band)));
  const float step = 2 * half / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float at = -half + step * (static_cast<float>(i) + 0.5f);
    const Vec3 local = alongX ? Vec3{at, 0, 0} : Vec3{0, 0, at};
    // The thickness along the run is replaced by the stripe's own step, which is why callers pass
    // 0 there.
    const Vec3 scale = alongX ? Vec3{step, thickness.y, thickness.z} : Vec3{thickness.x, thickness.y, step};
    Part(scene, parent, "Stripe", local, scale, engine::Meshes::Box(), i % 2 == 0 ? a : b);
  }
}

// Where a slot's cell is, and whether a world point stands on walkable floor.
struct Grid {
  // Held by reference, so the map must outlive the Grid.
  const MapData& map;
  // The map is centred on the origin: with 10 columns of size 2, x = 0 falls in column 5. Rounding
  // down, not towards zero, makes a point just past the left edge column -1, which Open refuses,
  // instead of column 0.
  int Column(float x) const { return static_cast<int>(std::floor(x / map.cellSize + map.columns * 0.5f)); }
  // Rows count the other way from world Z: row 0 lies at the +Z edge.
  int Row(float z) const { return static_cast<int>(std::floor(map.rows * 0.5f - z / map.cellSize)); }
  bool Open(int c, int r) const {
    return c >= 0 && r >= 0 && c < map.columns && r < map.rows && map.Walkable(c, r);
  }
  // The point and four more, kWallMargin away along each axis, must all be open, which keeps a
  // swept part that far from a wall it faces squarely.
  bool OpenAt(float x, float z) const {
    for (auto [dx, dz] : {std::pair{0.f, 0.f},
                          {kWallMargin, 0.f},
                          {-kWallMargin, 0.f},
                          {0.f, kWallMargin},
                          {0.f, -kWallMargin}})
      if (!Open(Column(x + dx), Row(z + dz))) return false;
    return true;
  }
};

// The rig's frame: local X is across the narrower way of the room, local Z along the wider one.
struct Frame {
  Vec3 centre;
  bool acrossIsX;
  Vec3 World(float lx, float lz) const {
    // The rig is turned 90 degrees about +Y when across is Z: local +X goes to world -Z.
    return acrossIsX ? centre + Vec3{lx, 0, lz} : centre + Vec3{lz, 0, -lx};
  }
};

// A square room counts as across X, so its rig stays unturned.
Frame FrameOf(const ObstructionRoom& room) { return {room.centre, room.halfX <= room.halfZ}; }

float AcrossHalf(const ObstructionRoom& room) { return std::min(room.halfX, room.halfZ); }

// The sliding wall: a panel as wide as half the passage, sliding across it.
float PanelHalf(const ObstructionRoom& room) { return std::clamp(AcrossHalf(room) * 0.5f, 0.6f, 1.2f); }
// How far the panel's centre moves either side of the middle. With an across half of 3 the panel
// half is 1.2 and the travel 3 - 1.2 - 0.35 = 1.45, so its edge stops at 2.65. In a tight passage
// the travel is held at 0.2.
float SlideTravel(const ObstructionRoom& room) {
  return std::max(0.2f, AcrossHalf(room) - PanelHalf(room) - kWallMargin);
}

// Samples where the moving part's ends pass and asks that each sample be open. `reach` is half the
// part's length, or half the panel's width; `travel` matters to the sliding wall alone.
bool Fits(const Grid& grid, const Frame& frame, ObstructionKind kind, float reach, float travel) {
  auto open = [&](float lx, float lz) {
    const Vec3 p = frame.World(lx, lz);
    return grid.OpenAt(p.x, p.z);
  };
  switch (kind) {
    case ObstructionKind::TurningArm:
      // The full circle of 24 steps covers both ends of the arm, so one tip per angle is enough.
      for (int a = 0; a < 360; a += 15) {
        const float r = glm::radians(static_cast<float>(a));
        if (!open(reach * std::cos(r), reach * std::sin(r))) return false;
      }
      return true;
    case ObstructionKind::SwingingBar:
      // The bar rests along local Z, so at angle 0 its tips are at (0, reach) and (0, -reach). It
      // sweeps only part of the circle, so both tips are tested at each angle.
      for (float a = -kSwingDegrees; a <= kSwingDegrees; a += 10) {
        const float r = glm::radians(a);
        const float lx = reach * std::sin(r), lz = reach * std::cos(r);
        if (!open(lx, lz) || !open(-lx, -lz)) return false;
      }
      return true;
    case ObstructionKind::SlidingWall:
      // Both edges of the panel at both ends of its slide, 0.3 to either side of its middle plane,
      // which covers the 0.5 thickness BuildObstruction gives it.
      for (float side : {-1.0f, 1.0f})
        for (float t : {-travel, travel})
          if (!open(t + side * reach, 0.3f) || !open(t + side * reach, -0.3f)) return false;
      return true;
  }
  return false;
}

// Makes a looping clip for the rig's child "Arm"; MovingPart must create it under that same name.
// Each clip ends in the pose it began with, so the loop joins without a jump. `travel` is used by
// the sliding wall only.
std::shared_ptr<engine::AnimationClip> MakeClip(ObstructionKind kind, float travel) {
  using engine::Interpolation;
  using engine::TrackProperty;
  switch (kind) {
    case ObstructionKind::SwingingBar: {
      auto clip = engine::AnimationClip::Make("swinging bar", kSwingSeconds, true);
      clip->AddTrack("Arm", TrackProperty::Rotation,
                     {{0, Vec3{0, -kSwingDegrees, 0}},
                      {kSwingSeconds * 0.5f, Vec3{0, kSwingDegrees, 0}},
                      {kSwingSeconds, Vec3{0, -kSwingDegrees, 0}}});
      return clip;
    }
    case ObstructionKind::TurningArm: {
      auto clip = engine::AnimationClip::Make("turning arm", kTurnSeconds, true);
      std::vector<engine::Keyframe> keys;
      for (int q = 0; q <= 4; ++q)
        keys.emplace_back(kTurnSeconds * static_cast<float>(q) / 4.0f,
                          Vec3{0, 90.0f * static_cast<float>(q), 0});
      // Linear keys a quarter turn apart, at 0, 1, 2, 3 and 4 s, keep the arm at a steady 90
      // degrees a second.
      clip->AddTrack("Arm", TrackProperty::Rotation, std::move(keys), Interpolation::Linear);
      return clip;
    }
    case ObstructionKind::SlidingWall: {
      auto clip = engine::AnimationClip::Make("sliding wall", kSlideSeconds, true);
      clip->AddTrack("Arm", TrackProperty::Position,
                     {{0, Vec3{-travel, 0, 0}},
                      {kSlideSeconds * 0.5f, Vec3{travel, 0, 0}},
                      {kSlideSeconds, Vec3{-travel, 0, 0}}});
      return clip;
    }
  }
  return nullptr;
}

// The moving part: a kinematic body (it pushes dynamic bodies by the speed of its move), solid or
// not, and its tagged volume.
Object& MovingPart(Scene& scene, Object& rig, ObstructionKind kind, float height, Vec3 solidSize,
                   Vec3 volumeSize) {
  // The Arm is what the clip moves, so colliders and stripes put on or under it follow along.
  Object& arm = scene.CreateObject("Arm", &rig);
  arm.SetLayer(engine::kLayerLevel);
  arm.GetTransform().SetLocalPosition({0, height, 0});
  arm.AddComponent<engine::Rigidbody>().SetKinematic(true);
  const char* tag = ObstructionTag(kind);
  if (kind == ObstructionKind::SwingingBar) {
    // A strike passes through: it hurts, it does not shove.
    arm.SetTag(tag);
    // The bar gets this trigger alone, so `solidSize` goes unused for it and the caller passes an
    // empty one.
    auto& volume = arm.AddComponent<engine::BoxCollider>();
    volume.SetSize(volumeSize);
    volume.SetTrigger(true);
    return arm;
  }
  arm.AddComponent<engine::BoxCollider>().SetSize(solidSize);
  // The tag goes on a child with its own trigger, not on the solid arm. The callers make it larger
  // than the solid box, 0.15 longer at each end for the turning arm, so it overlaps a body before
  // the solid box meets it.
  Object& push = scene.CreateObject("PushVolume", &arm);
  push.SetLayer(engine::kLayerLevel);
  push.SetTag(tag);
  auto& volume = push.AddComponent<engine::BoxCollider>();
  volume.SetSize(volumeSize);
  volume.SetTrigger(true);
  return arm;
}

// `material` only chooses between the hit and push colours and is not drawn itself. The rim is
// 0.25 wider all round and lies lower, so just its edge shows past the patch.
void GroundDisc(Scene& scene, Object& parent, float radius, const MaterialPtr& material) {
  // A thin glowing rim (a slightly larger disc beneath) round a tinted patch: where it sweeps.
  const bool hit = material == Look().hitZone;
  Part(scene, parent, "DangerRim", {0, 0.015f, 0}, {2 * radius + 0.5f, 0.01f, 2 * radius + 0.5f},
       engine::Meshes::Cylinder(), hit ? Look().danger : Look().amber);
  Part(scene, parent, "DangerZone", {0, 0.03f, 0}, {2 * radius, 0.01f, 2 * radius},
       engine::Meshes::Cylinder(), hit ? Look().hitGround : Look().pushGround);
}

}  // namespace

ObstructionKind KindOfSlot(int slotIndex) {
  // The second remainder brings negative indices into range: -1 gives -1 at first, then the last
  // kind.
  return static_cast<ObstructionKind>(((slotIndex % kObstructionKinds) + kObstructionKinds) %
                                      kObstructionKinds);
}

const char* ObstructionName(ObstructionKind kind) {
  switch (kind) {
    case ObstructionKind::SwingingBar:
      return "SwingingBar";
    case ObstructionKind::SlidingWall:
      return "SlidingWall";
    case ObstructionKind::TurningArm:
      return "TurningArm";
  }
  return "Obstruction";
}

const char* ObstructionTag(ObstructionKind kind) {
  return kind == ObstructionKind::SwingingBar ? "Hit" : "Push";
}

// Measures the open floor along the four straight lines from the slot, up to kRoomCells cells each
// way, and centres the room between the ends. With cell size 2, three open cells east and one west
// give 7 and 3, so the centre moves 2 east and halfX is 5. The slot is taken to stand at the
// middle of its cell.
ObstructionRoom MeasureRoom(const MapData& map, Vec3 slot) {
  const Grid grid{map};
  const int c = grid.Column(slot.x), r = grid.Row(slot.z);
  auto run = [&](int dc, int dr) {
    int k = 0;
    while (k < kRoomCells && grid.Open(c + dc * (k + 1), r + dr * (k + 1))) ++k;
    // The added half is the slot's own cell, so a side blocked at once still measures half a cell.
    return (static_cast<float>(k) + 0.5f) * map.cellSize;
  };
  const float east = run(1, 0), west = run(-1, 0), north = run(0, -1), south = run(0, 1);
  ObstructionRoom room;
  room.centre = slot + Vec3{(east - west) * 0.5f, 0, (north - south) * 0.5f};
  room.halfX = (east + west) * 0.5f;
  room.halfZ = (north + south) * 0.5f;
  return room;
}

// Starts from the largest size the room suggests and shrinks by 0.1 until Fits accepts it. If
// nothing fits, the smallest size is returned all the same, so the caller has a length to build
// with.
float ObstructionReach(const MapData& map, ObstructionKind kind, const ObstructionRoom& room) {
  const Grid grid{map};
  const Frame frame = FrameOf(room);
  if (kind == ObstructionKind::SlidingWall) {
    for (float half = PanelHalf(room); half >= 0.3f; half -= 0.1f)
      if (Fits(grid, frame, kind, half, SlideTravel(room))) return half;
    return 0.3f;
  }
  // The wider half sets the start, as the bar lies along the room's longer way; Fits then cuts it
  // down where the sides are closer.
  for (float reach = std::min(kMaxReach, std::max(room.halfX, room.halfZ)); reach >= kMinReach; reach -= 0.1f)
    if (Fits(grid, frame, kind, reach, 0)) return reach;
  return kMinReach;
}

std::shared_ptr<const engine::AnimationClip> ObstructionClip(ObstructionKind kind) {
  // The shared clips of the two turning kinds; a sliding wall's travel is its own (see below).
  static const std::shared_ptr<const engine::AnimationClip> swing = MakeClip(ObstructionKind::SwingingBar, 0);
  static const std::shared_ptr<const engine::AnimationClip> turn = MakeClip(ObstructionKind::TurningArm, 0);
  // This one slides 1 unit either way; BuildObstruction replaces it with a clip cut to the room's
  // own travel.
  static const std::shared_ptr<const engine::AnimationClip> slide = MakeClip(ObstructionKind::SlidingWall, 1);
  return kind == ObstructionKind::SwingingBar ? swing : kind == ObstructionKind::TurningArm ? turn : slide;
}

std::shared_ptr<const engine::AudioClip> ObstructionSound(ObstructionKind kind) {
  namespace synth = engine::synth;
  static const std::shared_ptr<const engine::AudioClip> swish = [] {
    // A swish at the middle of each half swing, and silence to fill the whole cycle.
    synth::Tone a{synth::Wave::Noise, 0, 0, 0.6f, 0.25f, 0.3f, 0, 0.35f};
    synth::Tone b = a;
    a.delay = 0.3f;
    // The swishes are centred at 0.6 s and 1.8 s, when the bar passes the middle of its swing on
    // the way out and back.
    b.delay = 0.3f + kSwingSeconds * 0.5f;
    synth::Tone pad{synth::Wave::Sine, 1, 1, kSwingSeconds, 0, 0, 0, 0.0f};
    return synth::Mix("swish", {a, b, pad});
  }();
  static const std::shared_ptr<const engine::AudioClip> hum = [] {
    // Whole periods and no fades, so the loop has no click.
    synth::Tone low{synth::Wave::Triangle, 70, 70, 1.0f, 0, 0, 0, 0.4f};
    synth::Tone buzz{synth::Wave::Square, 140, 140, 1.0f, 0, 0, 0, 0.08f};
    return synth::Mix("hum", {low, buzz});
  }();
  static const std::shared_ptr<const engine::AudioClip> grind = [] {
    synth::Tone a{synth::Wave::Noise, 0, 0, 1.3f, 0.2f, 0.3f, 0, 0.22f};
    synth::Tone b = a;
    // One scrape for each way of the slide, from 0 to 1.3 s and from 1.5 to 2.8 s, with a short
    // lull as the panel turns back. The rumble beneath runs the full 3 s in 165 whole periods.
    b.delay = kSlideSeconds * 0.5f;
    synth::Tone rumble{synth::Wave::Square, 55, 55, kSlideSeconds, 0, 0, 0, 0.1f};
    return synth::Mix("grind", {a, b, rumble});
  }();
  return kind == ObstructionKind::SwingingBar ? swish : kind == ObstructionKind::TurningArm ? hum : grind;
}

// Builds one stopped obstruction under `slot`. The room comes first, since the frame, reach and
// travel all derive from it.
void BuildObstruction(Scene& scene, Object& slot, const MapData& map, ObstructionKind kind) {
  const Looks& look = Look();
  const ObstructionRoom room = MeasureRoom(map, slot.GetTransform().Position());
  const Frame frame = FrameOf(room);
  const float reach = ObstructionReach(map, kind, room);

  Object& rig = scene.CreateObject("Rig", &slot);
  // The rig stands at the room's measured centre, which can lie away from the slot itself.
  rig.GetTransform().SetPosition(room.centre);
  // Must agree with Frame::World, or the arm would sweep other cells than Fits tested. The angle
  // is local, so this relies on the slot being unturned.
  rig.GetTransform().SetLocalEulerAngles({0, frame.acrossIsX ? 0.0f : 90.0f, 0});
  std::shared_ptr<const engine::AnimationClip> clip = ObstructionClip(kind);

  switch (kind) {
    case ObstructionKind::SwingingBar: {
      Part(scene, rig, "Post", {0, 0.5f, 0}, {0.35f, 0.5f, 0.35f}, engine::Meshes::Cylinder(), look.steel);
      Object& arm = MovingPart(scene, rig, kind, kBarHeight, {}, {0.7f, 1.0f, 2 * reach});
      Stripes(scene, arm, false, reach, {0.25f, 0.25f, 0}, 0.5f, look.danger, look.white);
      Part(scene, arm, "Pivot", {0, 0, 0}, Vec3{0.45f}, engine::Meshes::Sphere(), look.danger);
      GroundDisc(scene, rig, reach, look.hitZone);
      break;
    }
    case ObstructionKind::TurningArm: {
      Part(scene, rig, "Hub", {0, 0.35f, 0}, {0.7f, 0.35f, 0.7f}, engine::Meshes::Cylinder(), look.steel);
      Object& arm =
          MovingPart(scene, rig, kind, kArmHeight, {2 * reach, 0.4f, 0.35f}, {2 * reach + 0.3f, 1.4f, 1.1f});
      Stripes(scene, arm, true, reach, {0, 0.35f, 0.35f}, 0.5f, look.amber, look.black);
      GroundDisc(scene, rig, reach, look.pushZone);
      break;
    }
    case ObstructionKind::SlidingWall: {
      // The same travel ObstructionReach tested the panel with, even if the panel was then made
      // narrower.
      const float travel = SlideTravel(room);
      clip = MakeClip(kind, travel);
      Object& arm = MovingPart(scene, rig, kind, kPanelHeight * 0.5f, {2 * reach, kPanelHeight, 0.5f},
                               {2 * reach + 0.5f, kPanelHeight + 0.2f, 1.5f});
      Stripes(scene, arm, true, reach, {0, kPanelHeight, 0.5f}, 0.4f, look.orange, look.black);
      // The furthest the panel's edge gets from the centre: travel 1.45 and reach 1.2 give 2.65,
      // so the rails are 5.3 long.
      const float span = travel + reach;
      for (float side : {-0.35f, 0.35f})
        Part(scene, rig, "Rail", {0, 0.05f, side}, {2 * span, 0.1f, 0.12f}, engine::Meshes::Box(),
             look.steel);
      Part(scene, rig, "DangerZone", {0, 0.02f, 0}, {2 * span, 0.01f, 1.6f}, engine::Meshes::Box(),
           look.pushZone);
      break;
    }
  }
  // Stopped until the match switches it on; Stop shows the clip's first frame.
  auto& player = rig.AddComponent<engine::ClipPlayer>(std::move(clip));
  player.Stop();
}

void BuildObstructions(Scene& scene, Object& slots, Object& sounds, const MapData& map) {
  const std::vector<engine::Transform*> children = slots.GetTransform().Children();
  // The kind follows from the child's place in the list, so reordering the slots changes what
  // stands where.
  for (std::size_t i = 0; i < children.size(); ++i) {
    Object& slot = children[i]->GetObject();
    const ObstructionKind kind = KindOfSlot(static_cast<int>(i));
    slot.SetName(ObstructionName(kind));
    BuildObstruction(scene, slot, map, kind);
    Object& sound = scene.CreateObject(std::string(ObstructionName(kind)) + "Sound", &sounds);
    // Reads the Rig's position as the slot's first child, so BuildObstruction has to run before
    // this and the slot must have had no children of its own. The sound then sits at the room's
    // centre and does not move with the arm.
    sound.GetTransform().SetPosition(children[i]->Children().front()->Position());
    auto& source = sound.AddComponent<engine::AudioSource>(ObstructionSound(kind));
    source.loop = true;
    source.volume = 0.35f;
    // Heard where it stands: loud when the player is beside it, gone a few cells away.
    source.spatial = true;
    source.minDistance = 3;
    source.maxDistance = 25;
  }
}

}  // namespace game
