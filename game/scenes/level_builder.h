#pragma once
// Turns a parsed map into the level's scene objects: floor, walls, boundary volumes, the navigation
// mesh and the point holders the level organizer reads.
#include <memory>
#include <string>
#include <vector>

#include "game/maps/map_data.h"

namespace engine {
class NavMesh;
class Object;
class Scene;
}  // namespace engine

namespace game {

/// Everything BuildLevel made, for wiring the organizer. Objects are owned by the scene.
struct LevelLayout {
  engine::Object* root = nullptr;        ///< "Level": parent of all below
  engine::Object* floor = nullptr;       ///< "Floor": one static box per merged rectangle, tops at y = 0
  engine::Object* walls = nullptr;       ///< "Walls": static boxes tagged "Wall"
  engine::Object* boundaries = nullptr;  ///< "Boundaries": static fences tagged "Boundary"
  // Point holders: one child per point, in the map's reading order.
  engine::Object* playerPoints = nullptr;
  engine::Object* chaserPoints = nullptr;
  engine::Object* runnerPoints = nullptr;
  engine::Object* routePoints = nullptr;
  engine::Object* flagCollectionPoints = nullptr;
  engine::Object* flagSubmissionPoints = nullptr;
  engine::Object* areaPoints = nullptr;
  engine::Object* obstructionSlots = nullptr;
  engine::Object* enemyAreaSlots = nullptr;
  /// "ObstructionSounds": one looping source per obstruction (empty unless the map runs them).
  engine::Object* obstructionSounds = nullptr;
  /// The gift pick-ups, inactive until the gifts are placed.
  std::vector<engine::Object*> giftObjects;
  /// The scene's navigation mesh (null when the bake failed; `navError` says why).
  std::shared_ptr<const engine::NavMesh> navMesh;
  std::string navError;
};

/// Height of the boundary fences, units (above any wall, so nothing steps over).
inline constexpr float kBoundaryHeight = 4.0f;
/// Thickness of the boundary fences outside the walkable cells, units.
inline constexpr float kBoundaryThickness = 0.4f;
/// How far a fence reaches in over the walkable cells, units. The navigation mesh and the crowd keep
/// an agent's centre about 0.75 from the edge, so a fence only at the edge would stay 0.25 out of
/// reach of a 0.5-wide body and "touching a boundary" could never happen.
inline constexpr float kBoundaryReach = 0.5f;

/// Builds the level into `scene` (call inside a build scope, before the organizer is added) and
/// gives the scene's navigation `navMesh`, baking one from the map when null (a map's mesh never
/// changes, so callers may keep and share it).
LevelLayout BuildLevel(engine::Scene& scene, const MapData& map,
                       std::shared_ptr<const engine::NavMesh> navMesh = nullptr);

}  // namespace game
