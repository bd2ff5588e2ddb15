/*
 * Builds two separate places in one scene: a walled yard with walking and steered figures, and 500
 * units below it a flat panel with the pad, joysticks and legend. Two cameras with complementary
 * layer masks draw them over each other. Small helpers make the blocks, figures, bodies and panel
 * objects, and the build function then wires them to the steering and sensor components by
 * reference. The meters it puts on the demonstrated figures are what the distance reader at the
 * end collects.
 */
#include "game/scenes/controls_demo_scene.h"

#include <cmath>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/controls/demo_props.h"
#include "game/controls/four_way_joy_stick2.h"
#include "game/controls/four_way_touch.h"
#include "game/controls/left_right_test.h"
#include "game/controls/new_character1.h"
#include "game/controls/pie_slices.h"
#include "game/controls/pie_trig_coll_check.h"
#include "game/controls/steering.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Material;
using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using MaterialPtr = std::shared_ptr<Material>;

// Half the floor's sides, so the yard is 24 by 16 units and the walls' inner faces lie at x = ±12
// and z = ±8; start positions and waypoints below are chosen to fit inside.
constexpr float kYardHalfX = 12.0f, kYardHalfZ = 8.0f;
constexpr float kWallThickness = 0.5f, kWallHeight = 1.2f;
// The controls camera sits far below the yard, looking along +z at the joystick depth.
constexpr Vec3 kControlsCamAt{0.0f, -500.0f, 0.0f};
// Eight slices stand 45 degrees apart. The loop in BuildRing derives each yaw from this count, but
// the slice width does not follow it, so changing one calls for a look at the other.
constexpr int kSlices = 8;
constexpr float kSliceDistance = 1.9f;  // slice centre from the figure, units
// Width across the slice, height, and depth outwards from the figure. With the centre at 1.9, a
// depth of 2 covers distances 0.9 to 2.9.
constexpr Vec3 kSliceSize{1.4f, 2.0f, 2.0f};

// One set of materials per build, shared by the objects that use the same look, so recolouring one
// of them in place would show on all its users. The set is local to the build; the copied shared
// pointers keep the materials alive afterwards.
struct Looks {
  MaterialPtr floor = Material::Opaque({0.42f, 0.62f, 0.36f});
  MaterialPtr wall = Material::Opaque({0.55f, 0.5f, 0.45f});
  MaterialPtr touchBody = Material::Opaque({1.0f, 0.55f, 0.1f});
  MaterialPtr pointerBody = Material::Opaque({0.95f, 0.85f, 0.15f});
  MaterialPtr axesBody = Material::Opaque({0.65f, 0.35f, 0.9f});
  MaterialPtr outside = Material::Opaque({0.6f, 0.6f, 0.6f});
  MaterialPtr inside = Material::Emissive({0.2f, 0.95f, 0.4f});
  MaterialPtr zone = Material::Transparent({0.2f, 0.8f, 0.9f, 0.3f});
  MaterialPtr runner = Material::Opaque({0.2f, 0.45f, 0.9f});
  MaterialPtr chaser = Material::Opaque({0.85f, 0.22f, 0.2f});
  MaterialPtr nose = Material::Opaque({0.15f, 0.15f, 0.15f});
  MaterialPtr sliceFree = Material::Transparent({0.3f, 0.9f, 0.4f, 0.35f});
  MaterialPtr sliceEngaged = Material::Transparent({0.95f, 0.2f, 0.15f, 0.75f});
  MaterialPtr markFree = Material::Unlit({0.85f, 0.85f, 0.85f, 1.0f});
  MaterialPtr markEngaged = Material::Unlit({1.0f, 0.9f, 0.1f, 1.0f});
  MaterialPtr pad = Material::Unlit({1.0f, 1.0f, 1.0f, 0.18f});
  MaterialPtr touchBase = Material::Unlit({1.0f, 0.55f, 0.1f, 0.35f});
  MaterialPtr touchThumb = Material::Unlit({1.0f, 0.55f, 0.1f, 1.0f});
  MaterialPtr pointerBase = Material::Unlit({0.95f, 0.85f, 0.15f, 0.35f});
  MaterialPtr pointerThumb = Material::Unlit({0.95f, 0.85f, 0.15f, 1.0f});
};

// A child whose look is a primitive scaled by its own transform (so it has no children).
Object& Block(Scene& s, Object* parent, const char* name, Vec3 local, Vec3 scale,
              const std::shared_ptr<const engine::Mesh>& mesh, const MaterialPtr& material) {
  Object& o = s.CreateObject(name, parent);
  // The layer is copied once, here, so a parent must have its layer set before its blocks are
  // made. A block without a parent gets its layer from the caller if it needs one.
  if (parent) o.SetLayer(parent->Layer());
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

void BuildYard(Scene& s, const Looks& look) {
  // Centred at -0.1 and 0.2 thick, so its top is at y = 0 where the figures stand. It has no
  // collider: nothing rests on it physically.
  Block(s, nullptr, "Floor", {0, -0.1f, 0}, {2 * kYardHalfX, 0.2f, 2 * kYardHalfZ}, engine::Meshes::Box(),
        look.floor);
  struct Side {
    const char* name;
    Vec3 at, size;
  };
  const float t = kWallThickness, h = kWallHeight;
  // Each wall is pushed out by half its thickness, so the north wall's centre is at z = -8.25 and
  // its inner face at -8. The north and south walls are 25 long, not 24, to close the corners.
  const Side sides[] = {
      {"WallNorth", {0, h / 2, -kYardHalfZ - t / 2}, {2 * kYardHalfX + 2 * t, h, t}},
      {"WallSouth", {0, h / 2, kYardHalfZ + t / 2}, {2 * kYardHalfX + 2 * t, h, t}},
      {"WallWest", {-kYardHalfX - t / 2, h / 2, 0}, {t, h, 2 * kYardHalfZ}},
      {"WallEast", {kYardHalfX + t / 2, h / 2, 0}, {t, h, 2 * kYardHalfZ}},
  };
  for (const Side& side : sides) {
    Object& wall = Block(s, nullptr, side.name, side.at, side.size, engine::Meshes::Box(), look.wall);
    wall.SetTag("Wall");
    wall.SetLayer(engine::kLayerLevel);
    wall.AddComponent<engine::BoxCollider>();  // unit box, scaled with the wall
  }
}

// A character standing on its origin with a dark nose on its front, so its facing shows.
Object& Figure(Scene& s, const char* name, const char* tag, Vec3 at, float yawDegrees,
               const MaterialPtr& colour, const Looks& look) {
  Object& root = s.CreateObject(name);
  root.SetTag(tag);
  // Has to come before the blocks below, which copy this layer from the root.
  root.SetLayer(engine::kLayerBody);
  root.GetTransform().SetPosition(at);
  root.GetTransform().SetEulerAngles({0, yawDegrees, 0});
  // Raised by 1, like the capsule colliders added later, so that the look and the collider cover
  // the same space above the origin.
  Block(s, &root, "Look", {0, 1, 0}, {1, 1, 1}, engine::Meshes::Capsule(), colour)
      .GetComponent<engine::MeshRenderer>()
      ->castBlobShadow = true;
  // Placed towards local +z, which makes +z the figure's front: at yaw 180 it faces -z, away from
  // the main camera.
  Block(s, &root, "Nose", {0, 1.4f, 0.5f}, {0.3f, 0.2f, 0.3f}, engine::Meshes::Box(), look.nose);
  return root;
}

// A body that walls stop: dynamic, no gravity, upright, on the ground plane.
engine::Rigidbody& SteeredBody(Object& root) {
  auto& rb = root.AddComponent<engine::Rigidbody>();
  // The floor has no collider, so with gravity on and y free the body would sink through it.
  // Freezing rotation keeps contacts with walls from tipping or spinning the figure.
  rb.SetUseGravity(false);
  rb.SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  auto& capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule.SetCenter({0, 1, 0});
  return rb;
}

// A body that walks a loop by itself: kinematic, with a trigger body.
void Walker(Object& root, std::vector<Vec3> waypoints, float speed) {
  auto& rb = root.AddComponent<engine::Rigidbody>();
  // Kinematic motion is not stopped by contacts, so the waypoints themselves must keep the body
  // inside the yard; the trigger capsule reports overlaps without pushing anything.
  rb.SetKinematic(true);
  rb.SetUseGravity(false);
  auto& capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule.SetTrigger(true);
  capsule.SetCenter({0, 1, 0});
  auto& walker = root.AddComponent<WaypointWalker>();
  walker.Waypoints = std::move(waypoints);
  walker.Speed = speed;
}

Object& HudObject(Scene& s, Object* parent, const char* name, Vec3 at, Vec3 scale) {
  Object& o = s.CreateObject(name, parent);
  o.SetLayer(kLayerControls);
  // The position is in world space while the scale is local, so a child such as a joystick's thumb
  // can be given the same point as its base whatever the base's turn and scale.
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetLocalScale(scale);
  return o;
}

void HudText(Scene& s, const char* text, Vec3 at, Vec4 colour, float size = 0.3f) {
  Object& o = HudObject(s, nullptr, "Legend", at, Vec3{1.0f});
  // Anchored at the left, so lines placed at the same x start flush whatever their length.
  auto& mesh = o.AddComponent<engine::TextMesh>(text, size, engine::TextAnchor::MiddleLeft);
  mesh.SetColor(colour);
}

// Carries the pair from MakeJoystick to the steering component; the scene owns both objects.
struct Joystick {
  Object* base;
  Object* thumb;
};

// A joystick's base with its thumb, discs facing the controls camera, hidden until steering shows
// them.
Joystick MakeJoystick(Scene& s, const char* name, const char* thumbName, const MaterialPtr& base,
                      const MaterialPtr& thumb) {
  const Vec3 at = kControlsCamAt + Vec3{0, 0, kJoystickDepth};
  Object& b = HudObject(s, nullptr, name, at, {2.0f, 0.01f, 2.0f});  // the cylinder's axis is y
  // Turns the cylinder's axis from y to z, the direction the controls camera looks along, so the
  // flat disc is seen face on.
  b.GetTransform().SetEulerAngles({90, 0, 0});
  b.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(), base);
  // The scale multiplies with the base's: 0.4 of 2.0 gives a thumb 0.8 across, as thin as the
  // base.
  Object& t = HudObject(s, &b, thumbName, at, {0.4f, 1.0f, 0.4f});
  t.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(), thumb);
  // Switching off the base hides the thumb too, as its child.
  b.SetActive(false);
  return {&b, &t};
}

void BuildRing(Scene& s, Object& figure, const Looks& look) {
  Object& ring = s.CreateObject("PieSlices", &figure);
  ring.SetLayer(engine::kLayerBody);
  // One component on the ring holds both material pairs and the renderers of all the slices, which
  // the loop below adds one by one.
  auto& colours = ring.AddComponent<SliceColours>();
  colours.Free = look.sliceFree;
  colours.Engaged = look.sliceEngaged;
  colours.MarkFree = look.markFree;
  colours.MarkEngaged = look.markEngaged;
  for (int i = 0; i < kSlices; ++i) {
    // For i = 2 the yaw is 90 degrees, sine 1 and cosine 0, so the slice sits at local (1.9, 0,
    // 0). The same yaw turns its own z axis outwards, which the box size and the mark's offset
    // rely on.
    const float yaw = 360.0f * static_cast<float>(i) / kSlices;
    const float rad = glm::radians(yaw);
    Object& slice = s.CreateObject("Slice" + std::to_string(i), &ring);
    slice.SetLayer(engine::kLayerBody);
    // The starting tag agrees with the free materials given to the look and the mark below.
    slice.SetTag(PieTrigCollCheck::kFreeTag);
    slice.GetTransform().SetLocalPosition(
        {std::sin(rad) * kSliceDistance, 0, std::cos(rad) * kSliceDistance});
    slice.GetTransform().SetLocalEulerAngles({0, yaw, 0});
    auto& box = slice.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(kSliceSize);
    // Lifted by half its height so the trigger spans y = 0 to 2, the height at which the figures'
    // capsules are centred.
    box.SetCenter({0, kSliceSize.y / 2, 0});
    slice.AddComponent<PieSlices>();
    slice.AddComponent<PieTrigCollCheck>();
    // A separate child, because its scale would otherwise stretch the trigger box as well. The
    // slab is 1.3 by 1.8 against the trigger's 1.4 by 2.0, so a slice can engage slightly before
    // anything touches its visible edge.
    Object& lookObj =
        Block(s, &slice, "Look", {0, 0.05f, 0}, {kSliceSize.x - 0.1f, 0.06f, kSliceSize.z - 0.2f},
              engine::Meshes::Box(), look.sliceFree);
    Object& mark =
        Block(s, &slice, "TagMark", {0, 0.3f, 0.6f}, Vec3{0.3f}, engine::Meshes::Sphere(), look.markFree);
    // Added in loop order, so entry i belongs to slice i; each entry pairs the slab's renderer
    // with the mark's.
    colours.Slices.push_back(
        {lookObj.GetComponent<engine::MeshRenderer>(), mark.GetComponent<engine::MeshRenderer>()});
  }
}

}  // namespace

void BuildControlsDemoScene(Scene& scene) {
  scene.Instantiate([](Scene& s) {
    const Looks look;
    BuildYard(s, look);

    Object& mainObj = s.CreateObject("MainCamera");
    mainObj.GetTransform().SetPosition({0, 19, 15});
    mainObj.GetTransform().LookAt({0, 0, 1});
    auto& main = mainObj.AddComponent<engine::Camera>();
    main.SetPerspective(60.0f);
    // The exact complement of the controls camera's mask, so each object is drawn by one of these
    // two cameras and not by both.
    main.cullingMask = ~engine::LayerBit(kLayerControls);

    Object& controlsObj = s.CreateObject("ControlsCamera");
    controlsObj.GetTransform().SetPosition(kControlsCamAt);
    controlsObj.GetTransform().LookAt(kControlsCamAt + engine::kForward);
    auto& controls = controlsObj.AddComponent<engine::Camera>();
    controls.SetOrthographic(5.0f);
    controls.depth = 2;
    // Clearing only depth keeps the yard's picture and lets the panel draw over it, however near
    // the yard's surfaces were.
    controls.clearFlags = engine::ClearFlags::DepthOnly;
    controls.cullingMask = engine::LayerBit(kLayerControls);

    // FourWayTouch: a steering touch must begin on the pad at the bottom left.
    Object& pad = HudObject(s, nullptr, "PlayerMoveRot", kControlsCamAt + Vec3{-6.6f, -2.9f, kJoystickDepth},
                            {3.2f, 3.2f, 1.0f});
    pad.AddComponent<engine::MeshRenderer>(engine::Meshes::Quad(), look.pad);
    auto& padColl = pad.AddComponent<engine::BoxCollider>();
    // The size is in the pad's local units, so its 3.2 scale makes the touch area match the
    // visible quad.
    padColl.SetSize({1.0f, 1.0f, 0.2f});
    const Joystick touchStick =
        MakeJoystick(s, "TouchJoystick", "TouchJoystickThumb", look.touchBase, look.touchThumb);
    Object& touchBody = Figure(s, "FourWayTouchBody", "Chaser", {-7, 0, 2}, 180, look.touchBody, look);
    auto& touch = touchBody.AddComponent<FourWayTouch>();
    touch.PlayerRB = SteeredBody(touchBody);
    touch.PlayerMoveRotColl = padColl;
    touch.ControlsCam = controls;
    // Both main-object fields refer to the same base, and the thumb is that base's child, so all
    // three must come from one MakeJoystick result.
    touch.JoystickMainObjGO = *touchStick.base;
    touch.JoystickMainObjT = *touchStick.base;
    touch.JoystickThumb = *touchStick.thumb;
    // The label is the key under which ReadDemoDistances reports this body. The two walking
    // chasers carry no meter and so do not appear there.
    touchBody.AddComponent<DistanceMeter>("FourWayTouch");

    // FourWayJoyStick2: the primary pointer, anywhere on the screen.
    const Joystick pointerStick =
        MakeJoystick(s, "PointerJoystick", "PointerJoystickThumb", look.pointerBase, look.pointerThumb);
    Object& pointerBody =
        Figure(s, "FourWayJoyStick2Body", "Chaser", {-7, 0, -3}, 180, look.pointerBody, look);
    auto& pointer = pointerBody.AddComponent<FourWayJoyStick2>();
    pointer.PlayerRB = SteeredBody(pointerBody);
    pointer.ControlsCam = controls;
    pointer.JoystickMainObjGO = *pointerStick.base;
    pointer.JoystickMainObjT = *pointerStick.base;
    pointer.JoystickThumb = *pointerStick.thumb;
    pointerBody.AddComponent<DistanceMeter>("FourWayJoyStick2");

    // NewCharacter1: the input axes (arrows, WASD, a controller's left stick or d-pad).
    Object& axesBody = Figure(s, "NewCharacter1Body", "Chaser", {8, 0, -6}, 270, look.axesBody, look);
    // The returned body is not passed on: unlike the two joystick components, NewCharacter1 has no
    // fields set here.
    SteeredBody(axesBody);
    axesBody.AddComponent<NewCharacter1>();
    axesBody.AddComponent<DistanceMeter>("NewCharacter1");

    // LeftRightTest: a body walking in and out of a marked zone, green while inside.
    Object& zone = Block(s, nullptr, "Zone", {6, 0.75f, 1}, {3, 1.5f, 3}, engine::Meshes::Box(), look.zone);
    // Left at its default size so the zone's scale shapes it: x from 4.5 to 7.5 and z from -0.5 to
    // 2.5.
    auto& zoneColl = zone.AddComponent<engine::BoxCollider>();
    zoneColl.SetTrigger(true);
    Object& testBody = Figure(s, "LeftRightTestBody", "Untagged", {2, 0, 1}, 90, look.outside, look);
    // The walk between x = 2 and 10 goes right through the zone and ends clear of it on both
    // sides, so the test sees entries and exits each way. As with the other walkers, the last
    // waypoint is the start position, which closes the loop.
    Walker(testBody, {{10, 0, 1}, {2, 0, 1}}, 2.0f);
    auto& test = testBody.AddComponent<LeftRightTest>();
    test.TargetColl = zoneColl;
    auto& insideColour = testBody.AddComponent<InsideColour>();
    insideColour.Test = test;
    // Depends on Figure naming the body's child "Look"; a rename there must be made here too.
    insideColour.Look = testBody.FindChild("Look")->GetComponent<engine::MeshRenderer>();
    // The same material the figure was built with, so its first colour already means outside.
    insideColour.Outside = look.outside;
    insideColour.Inside = look.inside;
    testBody.AddComponent<DistanceMeter>("LeftRightTest");

    // The pie-slice ring round a runner-like figure walking along the south wall, and two chasers
    // crossing it.
    Object& runner = Figure(s, "RunnerFigure", "Runner", {-3, 0, 5.5f}, 0, look.runner, look);
    // At z = 5.5 the ring reaches z = 8.4, past the south wall's inner face at 8, so the slice
    // turned to the wall overlaps it along the whole walk.
    Walker(runner, {{4, 0, 5.5f}, {-3, 0, 5.5f}}, 1.0f);
    BuildRing(s, runner, look);
    runner.AddComponent<DistanceMeter>("PieSlices");
    Object& chaserA = Figure(s, "Chaser", "Chaser", {-6, 0, 2}, 0, look.chaser, look);
    // The leg along z = 6.5 runs through the band the ring sweeps, z from 2.6 to 8.4; on the leg
    // along z = 2 the chaser's centre stays outside it.
    Walker(chaserA, {{6, 0, 2}, {6, 0, 6.5f}, {-6, 0, 6.5f}, {-6, 0, 2}}, 2.5f);
    Object& chaserB = Figure(s, "Chaser", "Chaser", {1, 0, -1}, 0, look.chaser, look);
    // Crosses the runner's line at x = 1 going out and x = -1 coming back, both within the
    // runner's range of -3 to 4.
    Walker(chaserB, {{1, 0, 7}, {-1, 0, 7}, {-1, 0, -1}, {1, 0, -1}}, 1.5f);

    const Vec3 legend = kControlsCamAt + Vec3{-8.6f, 4.6f, kJoystickDepth};
    const char* lines[] = {
        "orange  FourWayTouch: drag from the pad (bottom left)",
        "yellow  FourWayJoyStick2: hold the mouse or a finger anywhere and drag",
        "purple  NewCharacter1: arrows / WASD / controller",
        "grey    LeftRightTest: green while inside the blue zone",
        "ring    PieSlices: red while a chaser or wall is inside; dot: PieTrigCollCheck",
    };
    // Matched to the lines by index, so a new legend line needs a colour here and a higher loop
    // count below.
    const MaterialPtr colours[] = {look.touchBody, look.pointerBody, look.axesBody, look.inside,
                                   look.sliceEngaged};
    for (int i = 0; i < 5; ++i) {
      // Drops the material's alpha: the engaged slice colour is 0.75 opaque, yet its legend line
      // is drawn with alpha 1.
      const Vec3 c = Vec3(colours[i]->color);
      // Each line is 0.4 lower than the one before, so the fifth sits at 3.0 above the camera's
      // centre, down from 4.6.
      HudText(s, lines[i], legend - Vec3{0, 0.4f * static_cast<float>(i), 0}, {c, 1.0f});
    }
  });
}

std::optional<std::vector<std::pair<std::string, double>>> ReadDemoDistances(const engine::Scene& scene) {
  std::vector<std::pair<std::string, double>> out;
  // Objects without a meter are skipped; the scene built above yields five entries.
  for (const auto& object : scene.Objects())
    if (const DistanceMeter* meter = object->GetComponent<DistanceMeter>())
      out.emplace_back(meter->Label, meter->Travelled);
  // An empty result is kept apart from real distances of 0, which bodies that have not moved yet
  // would report.
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace game
