#pragma once
// What stands round the play and changes nothing in it: the map's scenery list (trees, pines,
// bushes, rocks, fences, benches) and the land the field lies in (a ground that runs to the
// horizon, distant hills). Drawn only: no colliders, no navigation geometry, no random draws (the
// variety comes from hashes of the map's own data), so a match plays the same with or without it.
namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

struct MapData;

/// The scenery list of `map` under `parent` ("Scenery").
void BuildScenery(engine::Scene& scene, engine::Object& parent, const MapData& map);
/// The land round the field under `parent` ("Landscape").
void BuildLandscape(engine::Scene& scene, engine::Object& parent, const MapData& map);

}  // namespace game
