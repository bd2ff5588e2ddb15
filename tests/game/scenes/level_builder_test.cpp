// The level geometry, colliders and navigation mesh built from maps.
#include "game/scenes/level_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/base/layers_and_sizes.h"
#include "game/maps/cell_merge.h"
#include "game/maps/map_parser.h"
#include "game/maps/nav_setup.h"
#include "game/scenes/scenes.h"

namespace {

game::MapData Parse(const char* text) {
  game::MapParseResult r = game::ParseMap(text, "test.txt");
  EXPECT_TRUE(r) << r.error.ToString();
  return r ? *r.map : game::MapData{};
}

// Floor with a short wall, and a one-cell island in a pond reached by a bridge. 2-unit cells; the
// grid is 10 x 6: 50 walkable cells, 3 wall cells, 7 void cells.
constexpr const char* kYard =
    "name: Yard\nflag_submissions: 0\ngifts: 1\ngrid:\n"
    "..........\n"
    ".P..#.....\n"
    "....#..~~~\n"
    "....#..=.~\n"
    ".o.....~~~\n"
    "..........\n";

// Sides of walkable cells that face void, a field wall or the rim, counted one by one.
int OpenSides(const game::MapData& map) {
  int sides = 0;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.columns; ++c) {
      if (!map.Walkable(c, r)) continue;
      const int n[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
      for (const auto& k : n) {
        const bool out = k[0] < 0 || k[0] >= map.columns || k[1] < 0 || k[1] >= map.rows;
        if (out || map.At(k[0], k[1]) == game::MapCell::Void ||
            map.At(k[0], k[1]) == game::MapCell::FieldWall)
          ++sides;
      }
    }
  return sides;
}

float SumOfBoxAreas(const engine::Object& holder) {
  float area = 0;
  for (const engine::Transform* t : holder.GetTransform().Children()) {
    const engine::Vec3 s = t->LocalScale();
    area += s.x * s.z;
  }
  return area;
}

TEST(LevelBuilder, FloorWallsAndBoundariesCoverTheGrid) {
  const game::MapData map = Parse(kYard);
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("yard");
  const game::LevelLayout level =
      scene.Instantiate([&](engine::Scene& s) { return game::BuildLevel(s, map); });

  // Floor under every walkable cell (bridge included), tops at y = 0.
  EXPECT_FLOAT_EQ(SumOfBoxAreas(*level.floor), 50 * 4.0f);
  for (const engine::Transform* t : level.floor->GetTransform().Children()) {
    EXPECT_FLOAT_EQ(t->Position().y + t->LocalScale().y * 0.5f, 0.0f);
    EXPECT_EQ(t->GetObject().Layer(), engine::kLayerLevel);
    EXPECT_NE(t->GetObject().GetComponent<engine::BoxCollider>(), nullptr);
  }
  // Three wall cells merged into one box, tagged "Wall", standing on the floor.
  ASSERT_EQ(level.walls->GetTransform().ChildCount(), 1);
  const engine::Object& wall = *level.walls->ChildAt(0);
  EXPECT_EQ(wall.Tag(), "Wall");
  EXPECT_EQ(wall.Layer(), engine::kLayerLevel);
  EXPECT_FLOAT_EQ(SumOfBoxAreas(*level.walls), 3 * 4.0f);
  EXPECT_FLOAT_EQ(wall.GetTransform().Position().y, map.wallHeight * 0.5f);
  // Fences along every open side, just outside the walkable cells.
  float fence = 0;
  for (const engine::Transform* t : level.boundaries->GetTransform().Children()) {
    const engine::Object& o = t->GetObject();
    EXPECT_EQ(o.Tag(), "Boundary");
    EXPECT_EQ(o.Layer(), engine::kLayerLevel);
    EXPECT_FALSE(o.GetComponent<engine::BoxCollider>()->IsTrigger());  // they stop a shoved body too
    const engine::Vec3 s = t->LocalScale();
    fence += std::max(s.x, s.z) - game::kBoundaryThickness;
  }
  EXPECT_FLOAT_EQ(fence, OpenSides(map) * map.cellSize);
  // Points: one child per point, in reading order.
  ASSERT_EQ(level.playerPoints->GetTransform().ChildCount(), 1);
  EXPECT_EQ(level.playerPoints->ChildAt(0)->GetTransform().Position(), map.playerPoints[0]);
  ASSERT_EQ(level.routePoints->GetTransform().ChildCount(), 1);
  ASSERT_EQ(level.giftObjects.size(), 3u);
  EXPECT_EQ(level.giftObjects[0]->Tag(), "Coins");
  EXPECT_FALSE(level.giftObjects[0]->ActiveSelf());
  ASSERT_TRUE(level.navMesh) << level.navError;
}

TEST(LevelBuilder, SceneryAndLandscapeOnlyDraw) {
  // Every kind of piece, outside the grid, on the wall and in the pond.
  const std::string text =
      std::string(kYard) + "scenery:\ntree -2 0\npine 11 3 1.4\nbush 3 -1\nrock 8 2\nfence 4 -1\nbench 4 1\n";
  game::MapParseResult parsed = game::ParseMap(text, "yard.txt");
  ASSERT_TRUE(parsed) << parsed.error.ToString();
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("yard");
  const game::LevelLayout level =
      scene.Instantiate([&](engine::Scene& s) { return game::BuildLevel(s, *parsed.map); });
  for (const char* name : {"Scenery", "Landscape"}) {
    SCOPED_TRACE(name);
    engine::Transform* holder = level.root->GetTransform().Find(name);
    ASSERT_NE(holder, nullptr);
    std::vector<engine::MeshRenderer*> drawn;
    holder->GetObject().GetComponentsInChildren(drawn, true);
    EXPECT_GE(drawn.size(), name[0] == 'S' ? 6u : 4u);
    std::vector<engine::Collider*> colliders;
    holder->GetObject().GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());  // nobody bumps into what only looks
  }
  EXPECT_EQ(level.root->GetTransform().Find("Scenery")->ChildCount(), 6);
}

TEST(LevelBuilder, OpenEdgesFenceEveryWalkableSideFacingVoidOrTheRim) {
  const game::MapData map = Parse(kYard);
  int sides = 0;
  for (const game::EdgeRun& e : game::OpenEdges(map)) sides += e.length;
  EXPECT_EQ(sides, OpenSides(map));
  // Rim: 10 + 10 + 6 + 3 (the pond reaches the east edge); pond: 3 north, 2 west, 3 south
  // shore sides, 2 along the bridge, 3 around the island.
  EXPECT_EQ(sides, 29 + 13);
}

// A yard walled in by field walls, with an inner wall that meets the ring (two inner corners) and a
// free-standing one: the ring is fenced on its walkable side, inner walls are not.
constexpr const char* kWalledYard =
    "name: Walled\nflag_submissions: 0\ngifts: 1\ngrid:\n"
    "XXXXXXXX\n"
    "XP..#..X\n"
    "X...#..X\n"
    "X......X\n"
    "X.o.##.X\n"
    "XXXXXXXX\n";

TEST(LevelBuilder, FieldWallsAreFencedOnTheirWalkableSidesAndStandAsWalls) {
  const game::MapData map = Parse(kWalledYard);
  int sides = 0;
  for (const game::EdgeRun& e : game::OpenEdges(map)) sides += e.length;
  // 6 + 6 along the north and south rows less the cells the inner walls take (1 north, 2 south),
  // 4 + 4 along the west and east columns.
  EXPECT_EQ(sides, 6 - 1 + 6 - 2 + 4 + 4);
  EXPECT_EQ(sides, OpenSides(map));

  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("walled");
  const game::LevelLayout level =
      scene.Instantiate([&](engine::Scene& s) { return game::BuildLevel(s, map); });
  // Every wall cell, ring and inner, is a solid block tagged "Wall".
  EXPECT_FLOAT_EQ(SumOfBoxAreas(*level.walls), (8 + 8 + 4 + 4 + 2 + 2) * 4.0f);
  for (const engine::Transform* t : level.walls->GetTransform().Children())
    EXPECT_EQ(t->GetObject().Tag(), "Wall");
  // The fences along the ring reach into the corners where the inner walls meet it: a body in the
  // corner cell beside the north inner wall touches the fence.
  const engine::Vec3 corner = map.CellCentre(3, 1) + engine::Vec3{0.45f, 1.0f, 0.45f};
  bool fenced = false;
  for (const engine::Transform* t : level.boundaries->GetTransform().Children()) {
    const engine::Vec3 p = t->GetObject().GetComponent<engine::BoxCollider>()->ClosestPoint(corner);
    fenced = fenced || glm::length(p - corner) < game::kBoundaryReach;
  }
  EXPECT_TRUE(fenced);
  ASSERT_TRUE(level.navMesh) << level.navError;
}

TEST(LevelBuilder, MergedRectanglesCoverExactlyTheChosenCells) {
  const game::MapData map = Parse(kYard);
  std::vector<int> covered(map.cells.size(), 0);
  for (const game::CellRect& r : game::MergeCells(map, [&](int c, int row) { return map.Walkable(c, row); }))
    for (int row = r.row; row < r.row + r.rows; ++row)
      for (int c = r.column; c < r.column + r.columns; ++c) ++covered[row * map.columns + c];
  for (int row = 0; row < map.rows; ++row)
    for (int c = 0; c < map.columns; ++c)
      EXPECT_EQ(covered[row * map.columns + c], map.Walkable(c, row) ? 1 : 0);
}

// On every shipped map, every point stands on the navigation mesh and can be reached from the
// player's first spawn point: agents spawned anywhere can patrol, chase and flee.
TEST(LevelBuilder, EveryShippedPointIsOnTheNavMeshAndReachable) {
  for (int m = 1; m <= 10; ++m) {
    SCOPED_TRACE("map " + std::to_string(m));
    const game::MapParseResult parsed = game::LoadMapFile(game::MapFilePath(game::DefaultMapsDir(), m));
    ASSERT_TRUE(parsed) << parsed.error.ToString();
    const game::MapData& map = *parsed.map;
    std::string error;
    const auto mesh = game::BakeLevelNavMesh(map, &error);
    ASSERT_TRUE(mesh) << error;
    const engine::Vec3 start = map.playerPoints[0];
    for (const std::vector<engine::Vec3>* list :
         {&map.playerPoints, &map.chaserPoints, &map.runnerPoints, &map.routePoints,
          &map.flagCollectionPoints, &map.flagSubmissionPoints, &map.areaPoints}) {
      for (const engine::Vec3& p : *list) {
        const std::optional<engine::Vec3> on = mesh->SamplePosition(p, 0.5f);
        ASSERT_TRUE(on) << p.x << "," << p.z;
        EXPECT_LT(glm::length(engine::Vec2(on->x - p.x, on->z - p.z)), 0.3f) << p.x << "," << p.z;
        const std::vector<engine::Vec3> path = mesh->FindPath(start, p, 0.5f);
        ASSERT_FALSE(path.empty()) << p.x << "," << p.z;
        EXPECT_LT(glm::distance(path.back(), *on), 0.3f) << "unreachable " << p.x << "," << p.z;
      }
    }
  }
}

}  // namespace

// What a character's trigger capsule meets in a built level: not the floor it stands on (that would
// be a contact at touching distance every step, for nothing), but a wall it walks into.
TEST(LevelBuilder, TriggersMeetWallsButNotTheFloorTheyStandOn) {
  struct Probe : engine::Component {
    std::vector<std::string> met;
    void OnTriggerEnter(engine::Collider& other) override { met.push_back(other.GetObject().Name()); }
  };
  const game::MapData map = Parse(kYard);
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("yard");
  scene.Instantiate([&](engine::Scene& s) { return game::BuildLevel(s, map); });
  auto character = [&](engine::Vec3 at) -> Probe& {
    engine::Object& o = scene.CreateObject("Character");
    o.SetLayer(engine::kLayerBody);
    o.GetTransform().SetPosition(at);
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.SetKinematic(true);
    rb.SetUseGravity(false);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetTrigger(true);
    capsule.SetRadius(game::kBodyRadius);
    capsule.SetHeight(game::kBodyHeight);
    capsule.SetCenter({0, game::kBodyHeight * 0.5f, 0});
    return o.AddComponent<Probe>();
  };
  // The wall stands on column 4; cell (1, 3) is open floor, (3.9, 2) reaches into the wall.
  const engine::Vec3 open = map.CellCentre(1, 3);
  const engine::Vec3 wallSide = map.CellCentre(3, 2) + engine::Vec3{map.cellSize * 0.45f, 0, 0};
  Probe& alone = character(open);
  Probe& atWall = character(wallSide);
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  EXPECT_EQ(alone.met, std::vector<std::string>{});
  EXPECT_EQ(atWall.met, std::vector<std::string>{"Wall"});
}
