#pragma once
// Reads the text map format of data/maps/README.md. A malformed file yields an error naming the file,
// line and column; nothing in a file can crash the parser or make it allocate without bound.
#include <optional>
#include <string>
#include <string_view>

#include "game/maps/map_data.h"

namespace game {

/// Where and why a map could not be read. `line` and `column` are 1-based; 0 when the problem is the
/// file as a whole (it cannot be opened, or is too large).
struct MapError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  /// "file:line:column: message" (or "file: message" without a position).
  std::string ToString() const;
};

/// Either a map or an error.
struct MapParseResult {
  std::optional<MapData> map;
  MapError error;  ///< meaningful only when `map` is empty
  explicit operator bool() const { return map.has_value(); }
};

/// Largest map file accepted, bytes.
inline constexpr std::size_t kMaxMapFileBytes = std::size_t{256} * 1024;
/// Grid size limits, cells a side.
inline constexpr int kMinGridCells = 4;
inline constexpr int kMaxGridCells = 160;

/// Parses map text. `fileName` only labels messages.
MapParseResult ParseMap(std::string_view text, std::string fileName);
/// Reads and parses a map file.
MapParseResult LoadMapFile(const std::string& path);

}  // namespace game
