#include "game/looks/enemy_area_look.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/agents/enemy_area.h"
#include "game/agents/enemy_script.h"
#include "game/looks/enemy_look.h"
#include "game/looks/palette.h"
#include "game/maps/nav_setup.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;

constexpr int kAreaSteps = 5;        // patrol points lie at most this many steps from the slot
constexpr int kPatrolPoints = 5;     // at most
constexpr float kEnemyReach = 0.8f;  // radius of the striking volume, units

struct Cell {
  int c, r;
};

}  // namespace

std::vector<Vec3> PatrolPointsAround(const MapData& map, Vec3 slot) {
  const int c0 = static_cast<int>(std::floor(slot.x / map.cellSize + map.columns * 0.5f));
  const int r0 = static_cast<int>(std::floor(map.rows * 0.5f - slot.z / map.cellSize));
  auto open = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < map.columns && r < map.rows && map.Walkable(c, r);
  };
  if (!open(c0, r0)) return {};
  // Steps over walkable cells from the slot, so no point lies beyond a wall or across water.
  std::vector<int> steps(static_cast<std::size_t>(map.columns) * static_cast<std::size_t>(map.rows), -1);
  auto at = [&](int c, int r) -> int& {
    return steps[static_cast<std::size_t>(r) * static_cast<std::size_t>(map.columns) +
                 static_cast<std::size_t>(c)];
  };
  std::deque<Cell> queue{{c0, r0}};
  at(c0, r0) = 0;
  std::vector<Cell> reached;
  while (!queue.empty()) {
    const Cell cell = queue.front();
    queue.pop_front();
    reached.push_back(cell);
    if (at(cell.c, cell.r) >= kAreaSteps) continue;
    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int c = cell.c + dc, r = cell.r + dr;
      if (!open(c, r) || at(c, r) >= 0) continue;
      at(c, r) = at(cell.c, cell.r) + 1;
      queue.push_back({c, r});
    }
  }
  // Spread: each next point is the reached cell farthest from those taken (the slot first).
  std::vector<Cell> taken{{c0, r0}};
  auto gap = [&](const Cell& a) {
    int best = 1 << 30;
    for (const Cell& t : taken) best = std::min(best, (a.c - t.c) * (a.c - t.c) + (a.r - t.r) * (a.r - t.r));
    return best;
  };
  while (static_cast<int>(taken.size()) < kPatrolPoints + 1) {
    const Cell* far = nullptr;
    int farGap = 1;  // only cells apart from every taken one
    for (const Cell& cell : reached)
      if (const int g = gap(cell); g > farGap) far = &cell, farGap = g;
    if (!far) break;
    taken.push_back(*far);
  }
  std::vector<Vec3> points;
  // The slot is the area's middle, not a patrol point, unless it is the only place there is.
  for (std::size_t i = taken.size() > 1 ? 1 : 0; i < taken.size(); ++i)
    points.push_back(map.CellCentre(taken[i].c, taken[i].r));
  return points;
}

Object& BuildEnemy(Scene& scene, Object& parent, Vec3 position) {
  Object& root = scene.CreateObject("Enemy", &parent);
  // Its volume strikes: participants' bodies meet level volumes, and they react to "Hit".
  root.SetTag("Hit");
  root.SetLayer(engine::kLayerLevel);
  root.GetTransform().SetPosition(position);
  root.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& volume = root.AddComponent<engine::CapsuleCollider>();
  volume.SetRadius(kEnemyReach);
  volume.SetHeight(2.0f);
  volume.SetCenter({0, 1.0f, 0});
  volume.SetTrigger(true);
  auto& enemy = root.AddComponent<EnemyScript>();
  enemy.ThisAgent = AddNavAgent(root);
  enemy.ThisAnimator = BuildEnemyLook(root);
  enemy.ThisTransform = root;
  return root;
}

void BuildEnemyAreas(Scene& scene, Object& slots, const MapData& map) {
  static const auto ground = engine::Material::Opaque(palette::kBruteGround);
  static const auto edge = engine::Material::Emissive(palette::kBruteGroundRim, 0.6f);
  for (engine::Transform* child : slots.GetTransform().Children()) {
    Object& slot = child->GetObject();
    slot.SetName("EnemyArea");
    const Vec3 centre = child->Position();
    const std::vector<Vec3> points = PatrolPointsAround(map, centre);

    Object& patrol = scene.CreateObject("PatrolPoints", &slot);
    float radius = map.cellSize;
    for (const Vec3& p : points) {
      scene.CreateObject("PatrolPoint", &patrol).GetTransform().SetPosition(p);
      radius = std::max(radius, glm::length(p - centre) + map.cellSize * 0.5f);
    }
    Object& enemies = scene.CreateObject("Enemies", &slot);
    for (int i = 0; i < kEnemiesPerArea; ++i)
      BuildEnemy(scene, enemies,
                 points.empty() ? centre : points[static_cast<std::size_t>(i) % points.size()]);

    // The area's ground: a tinted patch in a thin glowing rim, so a player sees where the brutes roam.
    Object& rim = scene.CreateObject("TerritoryRim", &slot);
    rim.GetTransform().SetPosition(centre + Vec3{0, 0.015f, 0});
    rim.GetTransform().SetLocalScale({2 * radius + 0.5f, 0.01f, 2 * radius + 0.5f});
    rim.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(), edge);
    Object& patch = scene.CreateObject("Territory", &slot);
    patch.GetTransform().SetPosition(centre + Vec3{0, 0.03f, 0});
    patch.GetTransform().SetLocalScale({2 * radius, 0.01f, 2 * radius});
    patch.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(), ground);

    auto& area = slot.AddComponent<EnemyArea>();
    area.RoutePointsObj = patrol;
    area.AllEnemiesHolder = enemies;
  }
}

}  // namespace game
