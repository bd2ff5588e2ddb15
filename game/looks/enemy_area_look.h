#pragma once
// The enemy areas on a map's enemy-area slots: each a marked patch of ground with a few patrol
// points on the open floor round the slot and two brutes that walk them (EnemyArea, EnemyScript).
#include <vector>

#include "engine/core/math.h"
#include "game/maps/map_data.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

/// Enemies in each area.
inline constexpr int kEnemiesPerArea = 2;

/// The patrol points of the area on `slot`: walkable cell centres a few steps from it, reachable
/// from it over walkable cells, spread round it (the slot itself when nothing else qualifies).
std::vector<engine::Vec3> PatrolPointsAround(const MapData& map, engine::Vec3 slot);

/// One enemy (an EnemyScript with its animated look, a navigation agent and a trigger volume
/// tagged "Hit") at `position`, below `parent`.
engine::Object& BuildEnemy(engine::Scene& scene, engine::Object& parent, engine::Vec3 position);

/// Turns every child of `slots` into an enemy area: an EnemyArea with its "PatrolPoints" and
/// "Enemies" holders, and its ground marker.
void BuildEnemyAreas(engine::Scene& scene, engine::Object& slots, const MapData& map);

}  // namespace game
