#include "game/scenes/level_builder.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/looks/enemy_area_look.h"
#include "game/looks/floor_paths.h"
#include "game/looks/obstruction_look.h"
#include "game/looks/palette.h"
#include "game/looks/scenery_look.h"
#include "game/maps/cell_merge.h"
#include "game/maps/nav_setup.h"

namespace game {

namespace {

using engine::Surface;

// An opaque material of `rgb` drawn as `surface`; the ground kinds take the sun's shadows, the
// standing ones cast them and thin out in front of the player.
std::shared_ptr<engine::Material> Surfaced(engine::Vec3 rgb, Surface surface) {
  auto m = engine::Material::Opaque(rgb);
  m->surface = surface;
  m->receiveShadow = surface == Surface::Ground || surface == Surface::Water;
  m->castShadow = surface == Surface::Wall;
  m->seeThrough = surface == Surface::Wall;
  return m;
}

struct Palette {
  std::shared_ptr<engine::Material> floor = Surfaced(palette::kFloor, Surface::Ground);
  std::shared_ptr<engine::Material> bridge = Surfaced({0.62f, 0.45f, 0.28f}, Surface::Ground);
  std::shared_ptr<engine::Material> wall = Surfaced({0.5f, 0.47f, 0.43f}, Surface::Wall);
  std::shared_ptr<engine::Material> water = Surfaced({0.2f, 0.46f, 0.68f}, Surface::Water);
  std::shared_ptr<engine::Material> coins = engine::Material::Emissive({0.95f, 0.78f, 0.15f});
  std::shared_ptr<engine::Material> booster = engine::Material::Emissive({0.25f, 0.55f, 0.95f});
  std::shared_ptr<engine::Material> refresher = engine::Material::Emissive({0.35f, 0.9f, 0.45f});
};

const Palette& Colours() {
  static const Palette palette;
  return palette;
}

// A static box of `size` centred at `centre`, on the level layer.
engine::Object& Block(engine::Scene& scene, engine::Object& parent, const char* name, engine::Vec3 centre,
                      engine::Vec3 size, const std::shared_ptr<engine::Material>& material) {
  engine::Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(engine::kLayerLevel);
  o.GetTransform().SetPosition(centre);
  o.GetTransform().SetLocalScale(size);
  o.AddComponent<engine::BoxCollider>();
  if (material) o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), material);
  return o;
}

// Centre (y = 0) and size (x, z) of a rectangle of cells.
engine::Vec3 RectCentre(const MapData& map, const CellRect& r) {
  const engine::Vec3 a = map.CellCentre(r.column, r.row);
  const engine::Vec3 b = map.CellCentre(r.column + r.columns - 1, r.row + r.rows - 1);
  return (a + b) * 0.5f;
}

engine::Object& Holder(engine::Scene& scene, engine::Object& parent, const char* name, const char* childName,
                       const std::vector<engine::Vec3>& points) {
  engine::Object& holder = scene.CreateObject(name, &parent);
  for (const engine::Vec3& p : points) {
    engine::Object& child = scene.CreateObject(childName, &holder);
    child.GetTransform().SetPosition(p);
  }
  return holder;
}

engine::Object& Gift(engine::Scene& scene, engine::Object& parent, GiftKind kind) {
  static constexpr const char* kTags[] = {"Coins", "Booster", "Refresher"};
  const char* tag = kTags[static_cast<int>(kind)];
  engine::Object& gift = scene.CreateObject(std::string("Gift") + tag, &parent);
  gift.SetTag(tag);
  gift.SetLayer(engine::kLayerLevel);
  gift.GetTransform().SetLocalScale(engine::Vec3{0.8f});
  auto& trigger = gift.AddComponent<engine::SphereCollider>();
  trigger.SetTrigger(true);
  const Palette& c = Colours();
  const auto& material = kind == GiftKind::Coins     ? c.coins
                         : kind == GiftKind::Booster ? c.booster
                                                     : c.refresher;
  gift.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(), material);
  gift.SetActive(false);  // shown when the gifts are placed on route points
  return gift;
}

// Boxes under every walkable cell (adjacent cells merged), tops at y = 0.
engine::Object& BuildFloor(engine::Scene& scene, engine::Object& root, const MapData& map) {
  const Palette& colours = Colours();
  const float cell = map.cellSize;
  engine::Object& floor = scene.CreateObject("Floor", &root);
  for (MapCell kind : {MapCell::Floor, MapCell::Bridge}) {
    for (const CellRect& r : MergeCells(map, [&](int c, int row) { return map.At(c, row) == kind; })) {
      const engine::Vec3 centre = RectCentre(map, r) + engine::Vec3{0, -0.5f, 0};
      engine::Object& ground = Block(scene, floor, kind == MapCell::Bridge ? "Bridge" : "Ground", centre,
                                     {r.columns * cell, 1.0f, r.rows * cell},
                                     kind == MapCell::Bridge ? colours.bridge : colours.floor);
      // The floor holds bodies up and means nothing to any rule: paired with no trigger. Every
      // character's trigger capsule stands on it at touching distance, which only Bullet's full
      // test could decide, every step.
      ground.GetComponent<engine::BoxCollider>()->SetSolidOnly(true);
    }
  }
  return floor;
}

}  // namespace

LevelLayout BuildLevel(engine::Scene& scene, const MapData& map,
                       std::shared_ptr<const engine::NavMesh> navMesh) {
  LevelLayout out;
  const Palette& colours = Colours();
  const float cell = map.cellSize;
  engine::Object& root = scene.CreateObject("Level");
  out.root = &root;

  out.floor = &BuildFloor(scene, root, map);
  // Water under the void, seen between islands; nothing stands on it.
  bool anyVoid = false;
  for (MapCell c : map.cells) anyVoid = anyVoid || c == MapCell::Void;
  if (anyVoid) {
    engine::Object& water = scene.CreateObject("Water", &root);
    water.GetTransform().SetPosition({0, -0.9f, 0});
    water.GetTransform().SetLocalScale({map.Width(), 0.1f, map.Depth()});
    water.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), colours.water);
  }

  out.walls = &scene.CreateObject("Walls", &root);
  for (const CellRect& r : MergeCells(map, [&](int c, int row) { return map.Solid(c, row); })) {
    const engine::Vec3 centre = RectCentre(map, r) + engine::Vec3{0, map.wallHeight * 0.5f, 0};
    engine::Object& wall = Block(scene, *out.walls, "Wall", centre,
                                 {r.columns * cell, map.wallHeight, r.rows * cell}, colours.wall);
    wall.SetTag("Wall");
  }

  out.boundaries = &scene.CreateObject("Boundaries", &root);
  const float halfW = map.Width() * 0.5f, halfD = map.Depth() * 0.5f;
  for (const EdgeRun& e : OpenEdges(map)) {
    // Grid line -> world: column line c is x = c * cell - W/2, row line r is z = D/2 - r * cell.
    engine::Vec3 centre, size;
    const float along = e.length * cell;
    // From kBoundaryReach inside the edge to kBoundaryThickness outside it.
    const float across = kBoundaryThickness + kBoundaryReach;
    const float shift = (kBoundaryThickness - kBoundaryReach) * 0.5f * static_cast<float>(e.outward);
    if (e.horizontal) {
      const float x0 = e.column * cell - halfW;
      const float z = halfD - e.row * cell - shift;  // rows grow towards -z
      centre = {x0 + along * 0.5f, kBoundaryHeight * 0.5f, z};
      size = {along + kBoundaryThickness, kBoundaryHeight, across};
    } else {
      const float z0 = halfD - e.row * cell;
      const float x = e.column * cell - halfW + shift;
      centre = {x, kBoundaryHeight * 0.5f, z0 - along * 0.5f};
      size = {across, kBoundaryHeight, along + kBoundaryThickness};
    }
    engine::Object& fence = Block(scene, *out.boundaries, "Boundary", centre, size, nullptr);
    fence.SetTag("Boundary");
  }

  engine::Object& points = scene.CreateObject("Points", &root);
  out.playerPoints = &Holder(scene, points, "PlayerPoints", "PlayerPoint", map.playerPoints);
  out.chaserPoints = &Holder(scene, points, "ChaserPoints", "ChaserPoint", map.chaserPoints);
  out.runnerPoints = &Holder(scene, points, "RunnerPoints", "RunnerPoint", map.runnerPoints);
  out.routePoints = &Holder(scene, points, "RoutePoints", "RoutePoint", map.routePoints);
  out.flagCollectionPoints =
      &Holder(scene, points, "FlagColPoints", "FlagColPoint", map.flagCollectionPoints);
  out.flagSubmissionPoints =
      &Holder(scene, points, "FlagSubPoints", "FlagSubPoint", map.flagSubmissionPoints);
  out.areaPoints = &Holder(scene, points, "AreaPoints", "AreaPoint", map.areaPoints);
  out.obstructionSlots = &Holder(scene, root, "Obstructions", "ObstructionSlot", map.obstructionSlots);
  out.enemyAreaSlots = &Holder(scene, root, "EnemyAreas", "EnemyAreaSlot", map.enemyAreaSlots);
  out.obstructionSounds = &scene.CreateObject("ObstructionSounds", &root);
  // Only maps that run them get the moving scenery and the brutes; elsewhere the slots stay bare.
  if (map.usingObstructions) BuildObstructions(scene, *out.obstructionSlots, *out.obstructionSounds, map);
  if (map.usingEnemyAreas) BuildEnemyAreas(scene, *out.enemyAreaSlots, map);

  engine::Object& gifts = scene.CreateObject("Gifts", &root);
  for (GiftKind kind : map.giftObjects) out.giftObjects.push_back(&Gift(scene, gifts, kind));

  // Last: what only looks is made after everything the match uses.
  BuildScenery(scene, root, map);
  BuildFloorPaths(scene, root, map);
  BuildLandscape(scene, root, map);

  out.navMesh = navMesh ? std::move(navMesh) : BakeLevelNavMesh(map, &out.navError);
  engine::NavWorld::Of(scene).SetNavMesh(out.navMesh);
  return out;
}

}  // namespace game
