// libFuzzer target: the map parser on arbitrary text. Besides the sanitizers' checks it asserts
// that a refusal says where and why in one line, and that an accepted map is within the grid limits
// with every cell read, so nothing that indexes it later can run past its end.
#include "game/maps/map_parser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::MapParseResult parsed = game::ParseMap(text, "fuzz.txt");
  if (!parsed) {
    const std::string line = parsed.error.ToString();
    Check(!parsed.error.message.empty() && line.find('\n') == std::string::npos);
    Check(parsed.error.line >= 0 && parsed.error.column >= 0);
    return 0;
  }
  const game::MapData& map = *parsed.map;
  Check(map.columns >= game::kMinGridCells && map.columns <= game::kMaxGridCells);
  Check(map.rows >= game::kMinGridCells && map.rows <= game::kMaxGridCells);
  Check(map.cells.size() == static_cast<std::size_t>(map.columns) * static_cast<std::size_t>(map.rows));
  for (int row = 0; row < map.rows; ++row)
    for (int column = 0; column < map.columns; ++column) (void)map.Walkable(column, row);
  return 0;
}
