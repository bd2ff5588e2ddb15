#pragma once
// Worn paths on the floor between the map's points (route, flag and area points): each point joins
// its nearest neighbours where a straight strip between them stays clear of walls and the void.
// Drawn only, worked out from the map alone, so a match plays the same with or without them.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

struct MapData;

struct FloorPath {
  engine::Vec3 from, to;  ///< on the floor (y = 0)
};

/// The paths of `map`, each pair of points once.
std::vector<FloorPath> FloorPaths(const MapData& map);
/// Draws them under `parent` ("Paths"), one instanced strip each.
void BuildFloorPaths(engine::Scene& scene, engine::Object& parent, const MapData& map);

}  // namespace game
