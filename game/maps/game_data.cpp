/*
 * Locates the shipped data folder through the engine's search and builds map file paths and scene
 * names from a map number.
 */
#include "game/maps/game_data.h"

#include <cstdio>

namespace game {

engine::DataFolder FindGameDataFolder() {
  engine::DataFolderSearch search;
  search.sourceTree = TAGFIELD_SOURCE_DATA_DIR;
  search.environmentVariable = kDataFolderVariable;
  search.mustContain = "maps/map01.txt";
  return engine::FindDataFolder(search);
}

std::string DefaultMapsDir() {
  const engine::DataFolder data = FindGameDataFolder();
  return (data.path ? *data.path : TAGFIELD_SOURCE_DATA_DIR) + std::string("/maps");
}

std::string MapFilePath(const std::string& mapsDir, int map) {
  char name[32];
  // Pads to two digits without cutting longer numbers: map 3 gives "/map03.txt", map 12
  // "/map12.txt".
  std::snprintf(name, sizeof name, "/map%02d.txt", map);
  return mapsDir + name;
}

std::string MapSceneName(int map) {
  char name[32];
  std::snprintf(name, sizeof name, "Map%02d", map);
  return name;
}

}  // namespace game
