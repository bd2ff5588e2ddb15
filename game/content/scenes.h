#pragma once
// The game's scenes: build index 0 is "MainMenu", 1 to kMapCount the map scenes "Map01".."Map10",
// each built from data/maps/mapNN.txt.
#include <string>

namespace engine {
class SceneManager;
}

namespace game {

/// The folder holding the shipped map files (the source tree's data/maps).
std::string DefaultMapsDir();
/// Path of the file of map scene `map` (1..kMapCount) in `mapsDir`: "<dir>/map01.txt".
std::string MapFilePath(const std::string& mapsDir, int map);
/// Name of map scene `map`: "Map01".
std::string MapSceneName(int map);

}  // namespace game
