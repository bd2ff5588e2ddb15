/*
 * Builds map paths and scene names from a map number padded to two digits: 1 gives "map01", 10
 * gives "map10".
 */
#include "game/content/scenes.h"

#include <cstdio>

namespace game {

std::string DefaultMapsDir() { return std::string(TAGFIELD_DATA_DIR) + "/maps"; }

std::string MapFilePath(const std::string& mapsDir, int map) {
  char name[32];
  std::snprintf(name, sizeof name, "/map%02d.txt", map);
  return mapsDir + name;
}

std::string MapSceneName(int map) {
  char name[32];
  std::snprintf(name, sizeof name, "Map%02d", map);
  return name;
}

}  // namespace game
