#pragma once
// The level's navigation: the mesh baked from the map's walkable floor, and the agents on it.
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
class NavAgent;
class Object;
}  // namespace engine

namespace game {

struct MapData;

/// Bake settings for our maps: cells of a quarter unit line up with the 2-unit map cells, and the
/// agent radius keeps characters (0.5 wide bodies) clear of walls and edges.
engine::NavMeshSettings LevelNavSettings();

/// The triangles to bake: the walkable cells' floor (merged rectangles at y = 0) and the walls.
engine::NavMeshGeometry LevelNavGeometry(const MapData& map);

/// Bakes the map's navigation mesh; null with the reason in `error` when the bake fails.
std::shared_ptr<const engine::NavMesh> BakeLevelNavMesh(const MapData& map, std::string* error = nullptr);

/// Adds the path-finding agent every computer-controlled participant moves with.
engine::Handle<engine::NavAgent> AddNavAgent(engine::Object& agent);

}  // namespace game
