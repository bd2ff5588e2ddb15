/*
 * Copies the shipped maps one by one into another directory, passing the chosen one through Widen
 * on the way. Each file is read whole, changed in memory if it is the chosen map, and written
 * under the same numbering. The first failure stops the run and leaves the files already written
 * in place.
 */
#include "bench/common/wide_map.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/base/level_tables.h"
#include "game/maps/game_data.h"

namespace bench {
namespace {

bool ReadAll(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// The header as it is, each grid row `copies` times; the scenery list goes.
std::string Widen(const std::string& text, int copies) {
  std::istringstream in(text);
  std::string out, line;
  bool inGrid = false;
  while (std::getline(in, line)) {
    if (line == "scenery:") break;
    if (inGrid && !line.empty()) {
      // With 3 copies the row "ab" becomes "ababab"; blank lines stay blank.
      std::string row;
      for (int i = 0; i < copies; ++i) row += line;
      line = row;
    }
    // Set after the repeat step, so the "grid:" line itself is written once.
    if (line == "grid:") inGrid = true;
    out += line + "\n";
  }
  return out;
}

}  // namespace

bool WriteWideMaps(const std::string& mapsDir, int map, int copies, std::string* error) {
  std::error_code ec;
  // The result is not looked at here: without the directory, the first file below fails to open
  // and that is reported.
  std::filesystem::create_directories(mapsDir, ec);
  const std::string from = game::DefaultMapsDir();
  for (int m = 1; m <= game::kMapCount; ++m) {
    std::string text;
    if (!ReadAll(game::MapFilePath(from, m), text)) {
      *error = "cannot read " + game::MapFilePath(from, m);
      return false;
    }
    if (m == map) text = Widen(text, copies);
    std::ofstream out(game::MapFilePath(mapsDir, m), std::ios::binary);
    if (!(out << text)) {
      *error = "cannot write " + game::MapFilePath(mapsDir, m);
      return false;
    }
  }
  return true;
}

}  // namespace bench
