/*
 * Turns a map's cell grid into floor and wall geometry, bakes a navigation mesh from it, and
 * equips characters with agents. BakeLevelNavMesh feeds LevelNavGeometry and LevelNavSettings into
 * one build; AddNavAgent stands apart and touches only the object it is given.
 */
#include "game/maps/nav_setup.h"

#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "game/maps/cell_merge.h"
#include "game/maps/map_data.h"

namespace game {

engine::NavMeshSettings LevelNavSettings() {
  engine::NavMeshSettings s;
  s.cellSize = 0.25f;
  s.cellHeight = 0.1f;
  s.agentRadius = 0.45f;
  s.agentHeight = 1.8f;
  s.agentMaxClimb = 0.4f;
  // Open fields bake to few large regions either way; monotone partitioning is several times faster.
  s.partition = engine::NavMeshPartition::Monotone;
  return s;
}

engine::NavMeshGeometry LevelNavGeometry(const MapData& map) {
  engine::NavMeshGeometry g;
  const float cell = map.cellSize;
  const float halfW = map.Width() * 0.5f, halfD = map.Depth() * 0.5f;
  // Shifts by half the map's size to centre it on the origin, with rows running towards negative
  // z. With 2-unit cells and a width and depth of 80, a rectangle at column 0, row 0 spanning 3
  // columns and 1 row covers x -40 to -34 and z 38 to 40. Floors use only `y1`.
  auto box = [&](const CellRect& r, float y0, float y1, bool floor) {
    const float x0 = r.column * cell - halfW, x1 = (r.column + r.columns) * cell - halfW;
    const float z1 = halfD - r.row * cell, z0 = halfD - (r.row + r.rows) * cell;
    if (floor)
      g.AddFloor(x0, z0, x1, z1, y1);
    else
      g.AddBox({x0, y0, z0}, {x1, y1, z1});
  };
  for (const CellRect& r : MergeCells(map, [&](int c, int row) { return map.Walkable(c, row); }))
    box(r, 0, 0, true);
  for (const CellRect& r : MergeCells(map, [&](int c, int row) { return map.Solid(c, row); }))
    box(r, 0, map.wallHeight, false);
  return g;
}

// `error` is written only on failure, and may be null when the caller needs just the null result.
std::shared_ptr<const engine::NavMesh> BakeLevelNavMesh(const MapData& map, std::string* error) {
  engine::NavMeshBuildResult result = engine::NavMesh::Build(LevelNavGeometry(map), LevelNavSettings());
  if (!result.mesh && error) *error = map.file + ": navigation mesh: " + result.report.error;
  return result.mesh;
}

engine::Handle<engine::NavAgent> AddNavAgent(engine::Object& agent) {
  auto& nav = agent.AddComponent<engine::NavAgent>();
  nav.SetRadius(0.5f);
  nav.SetHeight(2.0f);
  // Agents stand until the match starts and the agent's own rules set its speed.
  nav.SetSpeed(0.0f);
  return nav;
}

}  // namespace game
