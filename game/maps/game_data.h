#pragma once
// Where the game's shipped data (data/maps) is found at run time, and the names of the map files and
// scenes in it.
#include <string>

#include "engine/platform/data_folder.h"

namespace game {

/// Environment variable naming the data folder, for a build run from neither its own folder nor
/// the source tree.
inline constexpr const char* kDataFolderVariable = "TAGFIELD_DATA";

/// The game's data folder, the one holding maps/map01.txt: "data" next to the program, then the
/// source tree's data folder, then $TAGFIELD_DATA. `tried` lists every place looked at.
engine::DataFolder FindGameDataFolder();

/// The folder holding the shipped map files: maps/ in the data folder FindGameDataFolder finds
/// (the source tree's when none is found, so that an error names a path).
std::string DefaultMapsDir();
/// Path of the file of map scene `map` (1..kMapCount) in `mapsDir`: "<dir>/map01.txt".
std::string MapFilePath(const std::string& mapsDir, int map);
/// Name of map scene `map`: "Map01".
std::string MapSceneName(int map);

}  // namespace game
