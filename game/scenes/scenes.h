#pragma once
// The game's scenes: build index 0 is "MainMenu", 1 to kMapCount the map scenes "Map01".."Map10",
// each built from data/maps/mapNN.txt.
#include <memory>
#include <string>

#include "game/maps/game_data.h"  // the map files' and scenes' names

namespace engine {
class Engine;
class NavMesh;
class Scene;
}  // namespace engine

namespace game {

struct MapData;

/// Registers every scene of the game with the engine's scene manager: 0 "MainMenu" (see
/// main_menu_scene.h), the ten map scenes and "ControlsDemo"; installs the physics and navigation modules the
/// level scenes need. Each map file is read and checked against the levels played on it now, so a
/// broken or short map is reported before anything loads: then nothing is registered, `error` gets
/// "file:line:column: reason" (or the level that falls short, or where the data folder was looked
/// for) and the result is false. An empty `mapsDir` means the maps of the game's data folder. A
/// map's navigation mesh is baked at its first load and reused by later loads.
bool RegisterGameScenes(engine::Engine& engine, std::string* error = nullptr,
                        const std::string& mapsDir = {});

/// Builds one level scene from a parsed map, stage by stage: the level (geometry, navmesh, points),
/// the cameras, the heads-up display holder and displays, then the level organizer with its panels
/// and templates, which sets up the level read from the "LevelSettingsSeq" preference when the
/// build ends. Bakes the navigation mesh
/// when `navMesh` is null; returns the mesh used.
std::shared_ptr<const engine::NavMesh> BuildLevelScene(
    engine::Scene& scene, const MapData& map, std::shared_ptr<const engine::NavMesh> navMesh = nullptr);

}  // namespace game
