#pragma once
// Where the game's shipped data (data/maps) is found at run time.
#include "engine/platform/data_folder.h"

namespace game {

/// Environment variable naming the data folder, for a build run from neither its own folder nor
/// the source tree.
inline constexpr const char* kDataFolderVariable = "TAGFIELD_DATA";

/// The game's data folder, the one holding maps/map01.txt: "data" next to the program, then the
/// source tree's data folder, then $TAGFIELD_DATA. `tried` lists every place looked at.
engine::DataFolder FindGameDataFolder();

}  // namespace game
