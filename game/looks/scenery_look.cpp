/*
 * Draws the map's scenery pieces and the land round the field as trees of scaled basic meshes.
 * Both builders make their parts through one helper and take their materials from one shared set,
 * but neither needs the other to have run. Turn, offset, tint and hill shape come from hashes of
 * cell, list index and grid size rather than from a random generator, so the same map data gives
 * the same picture each time.
 */
#include "game/looks/scenery_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/maps/map_data.h"

namespace game {

namespace {

using engine::Material;
using engine::Object;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

// A well-mixed 32-bit hash: the same piece always gets the same turn and tint.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// 0..1 from a hash of three numbers.
float Unit(int a, int b, int c) {
  // The three numbers are mixed in differently, so their order matters: Item passes the same
  // column, row and index in two orders to get two separate values.
  const std::uint32_t h =
      Hash(static_cast<std::uint32_t>(a) * 73856093U ^ static_cast<std::uint32_t>(b) * 19349663U ^
           Hash(static_cast<std::uint32_t>(c)));
  // The low 24 bits fit a float exactly, so the result can be exactly 1 as well as 0. Code that
  // turns it into an array index has to allow for that.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

MaterialPtr Standing(Vec3 rgb) {
  auto m = Material::Opaque(rgb);
  m->castShadow = true;
  m->seeThrough = true;
  return m;
}

struct Looks {
  MaterialPtr bark = Standing({0.42f, 0.29f, 0.18f});
  MaterialPtr leaves[3] = {Standing({0.30f, 0.55f, 0.24f}), Standing({0.38f, 0.6f, 0.22f}),
                           Standing({0.24f, 0.48f, 0.26f})};
  MaterialPtr needles[2] = {Standing({0.16f, 0.4f, 0.26f}), Standing({0.2f, 0.45f, 0.24f})};
  MaterialPtr bush = Standing({0.33f, 0.52f, 0.2f});
  MaterialPtr stone[2] = {Standing({0.56f, 0.56f, 0.54f}), Standing({0.48f, 0.47f, 0.45f})};
  MaterialPtr wood = Standing({0.62f, 0.46f, 0.3f});
  MaterialPtr land = [] {
    auto m = Material::Opaque({0.38f, 0.56f, 0.29f});
    m->surface = engine::Surface::Ground;
    m->receiveShadow = true;
    return m;
  }();
  MaterialPtr hills[3] = {Material::Opaque({0.34f, 0.5f, 0.3f}), Material::Opaque({0.3f, 0.46f, 0.32f}),
                          Material::Opaque({0.4f, 0.52f, 0.3f})};
};

// Built on the first call and kept until the program ends. A function-local static is initialised
// once even if two threads arrive together.
const Looks& Look() {
  static const Looks looks;
  return looks;
}

// Position and scale are local to the parent, so the parts follow when the piece's root is moved
// or turned.
Object& Piece(engine::Scene& scene, Object& parent, const char* name, Vec3 local, Vec3 scale,
              const MeshPtr& mesh, const MaterialPtr& material) {
  Object& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

// A fence along the piece's local x, one cell long.
void Fence(engine::Scene& scene, Object& root, float cell) {
  const Looks& look = Look();
  const float half = cell * 0.5f;
  // Posts stand 0.1 in from the ends, at x = -0.9 and 0.9 for a cell of 2, while the rails run the
  // whole cell so that neighbouring fences meet.
  for (float x : {-half + 0.1f, half - 0.1f})
    Piece(scene, root, "Post", {x, 0.5f, 0}, {0.14f, 1.0f, 0.14f}, engine::Meshes::Box(), look.wood);
  for (float y : {0.45f, 0.82f})
    Piece(scene, root, "Rail", {0, y, 0}, {cell, 0.1f, 0.06f}, engine::Meshes::Box(), look.wood);
}

void Bench(engine::Scene& scene, Object& root) {
  const Looks& look = Look();
  Piece(scene, root, "Seat", {0, 0.45f, 0}, {1.5f, 0.08f, 0.45f}, engine::Meshes::Box(), look.wood);
  Piece(scene, root, "Back", {0, 0.8f, 0.2f}, {1.5f, 0.35f, 0.06f}, engine::Meshes::Box(), look.wood);
  for (float x : {-0.6f, 0.6f})
    Piece(scene, root, "Leg", {x, 0.22f, 0}, {0.08f, 0.44f, 0.4f}, engine::Meshes::Box(), look.stone[1]);
}

void Item(engine::Scene& scene, Object& parent, const MapData& map, const SceneryItem& item, int index) {
  const Looks& look = Look();
  const float s = item.size;
  const float r0 = Unit(item.column, item.row, index), r1 = Unit(item.row, index, item.column);
  Object& root = scene.CreateObject("Piece", &parent);
  // Off the cell's centre a little (not for fences: they join up), turned any way.
  Vec3 at = map.CellCentre(item.column, item.row);
  float turn = r0 * 360.0f;
  if (item.kind == SceneryKind::Fence) {
    // Along the field's edge it faces: rows above or below the grid run east-west.
    const bool eastWest = item.row < 0 || item.row >= map.rows;
    // A fence at row -1 keeps its turn of 0, and one at column -1, row 3 gets 90. At a corner
    // outside the grid the row decides, so it runs east-west.
    turn = eastWest ? 0.0f : 90.0f;
  } else {
    // The shift is at most a quarter of a cell each way, 0.5 units for a cell of 2, so the piece's
    // centre stays inside its cell.
    at += Vec3{(r1 - 0.5f) * map.cellSize * 0.5f, 0, (r0 - 0.5f) * map.cellSize * 0.5f};
  }
  root.GetTransform().SetPosition(at);
  root.GetTransform().SetEulerAngles({0, turn, 0});
  const MeshPtr& ball = engine::Meshes::Boulder();
  // Heights above the ground are multiplied by s just as the sizes are, so a larger piece grows
  // upwards instead of sinking into the floor.
  switch (item.kind) {
    case SceneryKind::Tree:
      Piece(scene, root, "Trunk", {0, 0.7f * s, 0}, Vec3{0.32f, 0.7f, 0.32f} * s, engine::Meshes::Cylinder(),
            look.bark);
      // The factor 2.99 keeps the index at 2 or below even when r1 is exactly 1; a factor of 3
      // would then read past the three leaf materials.
      Piece(scene, root, "Crown", {0, 2.3f * s, 0}, Vec3{2.3f, 2.0f, 2.3f} * s * (0.9f + 0.2f * r1), ball,
            look.leaves[static_cast<int>(r1 * 2.99f)]);
      break;
    case SceneryKind::Pine:
      Piece(scene, root, "Trunk", {0, 0.4f * s, 0}, Vec3{0.28f, 0.4f, 0.28f} * s, engine::Meshes::Cylinder(),
            look.bark);
      Piece(scene, root, "Needles", {0, 0.6f * s, 0}, Vec3{2.0f, 2.4f, 2.0f} * s, engine::Meshes::Cone(),
            look.needles[r1 < 0.5f ? 0 : 1]);
      // The upper cone takes the needle colour the lower one did not, so the two tiers can be told
      // apart.
      Piece(scene, root, "Top", {0, 2.1f * s, 0}, Vec3{1.4f, 1.8f, 1.4f} * s, engine::Meshes::Cone(),
            look.needles[r1 < 0.5f ? 1 : 0]);
      break;
    case SceneryKind::Bush:
      Piece(scene, root, "Bush", {0, 0.35f * s, 0}, Vec3{1.5f, 1.0f, 1.3f} * s * (0.85f + 0.3f * r1), ball,
            look.bush);
      break;
    case SceneryKind::Rock:
      Piece(scene, root, "Rock", {0, 0.25f * s, 0}, Vec3{1.3f, 0.8f + 0.4f * r1, 1.1f} * s, ball,
            look.stone[r1 < 0.5f ? 0 : 1]);
      break;
    case SceneryKind::Fence:
      Fence(scene, root, map.cellSize);
      break;
    case SceneryKind::Bench:
      Bench(scene, root);
      break;
  }
}

}  // namespace

void BuildScenery(engine::Scene& scene, engine::Object& parent, const MapData& map) {
  Object& holder = scene.CreateObject("Scenery", &parent);
  // The list index feeds the hashes, so inserting a piece in the middle of the list also changes
  // the look of those after it.
  for (std::size_t k = 0; k < map.scenery.size(); ++k)
    Item(scene, holder, map, map.scenery[k], static_cast<int>(k));
}

void BuildLandscape(engine::Scene& scene, engine::Object& parent, const MapData& map) {
  const Looks& look = Look();
  Object& land = scene.CreateObject("Landscape", &parent);
  // Four slabs round the field's rectangle, a step below its floor so the field's edge reads.
  constexpr float kReach = 320.0f, kTop = -0.3f, kThick = 1.0f;
  const float w = map.Width() * 0.5f, d = map.Depth() * 0.5f;
  const float y = kTop - kThick * 0.5f;
  // The north and south slabs include the corners and the east and west ones span just the field's
  // depth, so the four meet without overlapping.
  Piece(scene, land, "Land", {0, y, d + kReach * 0.5f}, {2 * (w + kReach), kThick, kReach},
        engine::Meshes::Box(), look.land);
  Piece(scene, land, "Land", {0, y, -d - kReach * 0.5f}, {2 * (w + kReach), kThick, kReach},
        engine::Meshes::Box(), look.land);
  Piece(scene, land, "Land", {w + kReach * 0.5f, y, 0}, {kReach, kThick, 2 * d}, engine::Meshes::Box(),
        look.land);
  Piece(scene, land, "Land", {-w - kReach * 0.5f, y, 0}, {kReach, kThick, 2 * d}, engine::Meshes::Box(),
        look.land);
  // Hills on the horizon all round, placed by a hash of the map's size: each map its own skyline.
  constexpr int kHills = 18;
  const float radius = std::max(w, d) + 110.0f;
  for (int k = 0; k < kHills; ++k) {
    const float r0 = Unit(map.columns, map.rows, k), r1 = Unit(k, map.columns, map.rows);
    // Each hill has a sector of 20 degrees and shifts by up to 12 within it, so neighbouring
    // centres stay at least 8 degrees apart.
    const float angle = (static_cast<float>(k) + r0 * 0.6f) / kHills * 6.2831853f;
    const float far = radius + r1 * 90.0f;
    const Vec3 at{std::sin(angle) * far, kTop, std::cos(angle) * far};
    // The distance grows with r1 too, so the farther hills are the taller ones: 22 at the near end
    // of the range, 52 at the far end, 90 units further out.
    const float wide = 70.0f + 60.0f * r0, tall = 22.0f + 30.0f * r1;
    // The centre lies at the land's surface, so the height is doubled to make up for the half that
    // is buried.
    Piece(scene, land, "Hill", at, {wide, tall * 2.0f, wide * (0.7f + 0.4f * r1)}, engine::Meshes::Boulder(),
          look.hills[k % 3]);
  }
}

}  // namespace game
