/*
 * Hands the engine a search set to this game's source folder, environment variable and marker
 * file.
 */
#include "game/content/game_data.h"

namespace game {

engine::DataFolder FindGameDataFolder() {
  engine::DataFolderSearch search;
  search.sourceTree = TAGFIELD_SOURCE_DATA_DIR;
  search.environmentVariable = kDataFolderVariable;
  search.mustContain = "maps/map01.txt";
  return engine::FindDataFolder(search);
}

}  // namespace game
