#include "game/looks/floor_paths.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/maps/map_data.h"

namespace game {

namespace {

using engine::Vec3;

constexpr int kNeighbours = 2;       // paths from each point
constexpr float kMostCells = 8.0f;   // longer hops are left unmarked
constexpr float kHalfWidth = 0.55f;  // units either side of the line that must be floor too
constexpr float kStripWidth = 0.8f;
constexpr float kStripTop = 0.012f;  // above the floor, below the sun's flattened shadows

bool OnFloor(const MapData& map, Vec3 p) {
  const int column = static_cast<int>(std::floor(p.x / map.cellSize + map.columns * 0.5f));
  const int row = static_cast<int>(std::floor(map.rows * 0.5f - p.z / map.cellSize));
  return map.InGrid(column, row) && map.Walkable(column, row);
}

// The strip from `a` to `b`, sampled every quarter cell along it and at both its edges, is all floor.
bool Clear(const MapData& map, Vec3 a, Vec3 b) {
  const Vec3 along = b - a;
  const float length = std::hypot(along.x, along.z);
  if (length <= 0) return false;
  const Vec3 side = Vec3(-along.z, 0, along.x) / length * kHalfWidth;
  const int steps = static_cast<int>(std::ceil(length / (map.cellSize * 0.25f)));
  for (int k = 0; k <= steps; ++k) {
    const Vec3 p = a + along * (static_cast<float>(k) / static_cast<float>(steps));
    if (!OnFloor(map, p) || !OnFloor(map, p + side) || !OnFloor(map, p - side)) return false;
  }
  return true;
}

}  // namespace

std::vector<FloorPath> FloorPaths(const MapData& map) {
  std::vector<Vec3> points = map.routePoints;
  for (const auto* list : {&map.flagCollectionPoints, &map.flagSubmissionPoints, &map.areaPoints})
    points.insert(points.end(), list->begin(), list->end());
  const float most = kMostCells * map.cellSize;
  std::vector<FloorPath> paths;
  std::vector<std::pair<std::size_t, std::size_t>> joined;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<std::pair<float, std::size_t>> near;
    for (std::size_t j = 0; j < points.size(); ++j) {
      const float d = glm::length(points[j] - points[i]);
      if (j != i && d > 0 && d <= most) near.push_back({d, j});
    }
    std::sort(near.begin(), near.end());
    int made = 0;
    for (const auto& [d, j] : near) {
      if (made == kNeighbours) break;
      if (!Clear(map, points[i], points[j])) continue;
      ++made;
      const std::pair<std::size_t, std::size_t> pair{std::min(i, j), std::max(i, j)};
      if (std::find(joined.begin(), joined.end(), pair) != joined.end()) continue;
      joined.push_back(pair);
      paths.push_back({points[i], points[j]});
    }
  }
  return paths;
}

void BuildFloorPaths(engine::Scene& scene, engine::Object& parent, const MapData& map) {
  static const std::shared_ptr<engine::Material> kDirt = [] {
    // Worn grass rather than bare earth: close to the floor's own colour, with its tiles and patches.
    auto m = engine::Material::Opaque({0.53f, 0.61f, 0.35f});
    m->surface = engine::Surface::Ground;
    m->receiveShadow = true;
    return m;
  }();
  engine::Object& holder = scene.CreateObject("Paths", &parent);
  for (const FloorPath& p : FloorPaths(map)) {
    const Vec3 along = p.to - p.from;
    const float length = std::hypot(along.x, along.z);
    engine::Object& strip = scene.CreateObject("Path", &holder);
    // A flat quad facing up, not a thin box: a box's sides, lit from the side, showed as dark
    // broken seams along the strip at low angles.
    strip.GetTransform().SetPosition((p.from + p.to) * 0.5f + Vec3(0, kStripTop, 0));
    strip.GetTransform().SetEulerAngles({90, glm::degrees(std::atan2(along.x, along.z)), 0});
    // Its ends run a little past the points, so paths meeting at a point join up.
    strip.GetTransform().SetLocalScale({kStripWidth, length + kStripWidth, 1});
    strip.AddComponent<engine::MeshRenderer>(engine::Meshes::Quad(), kDirt);
  }
}

}  // namespace game
