#pragma once
// The "scenery:" list of a map file: one piece a line, `KIND COLUMN ROW [SIZE]`, checked against the
// grid (scenery never stands on a walkable cell).
#include <string>
#include <string_view>

#include "game/maps/map_data.h"

namespace game {

/// How far outside the grid scenery may stand, cells.
inline constexpr int kSceneryReach = 60;
/// Most pieces a map lists.
inline constexpr std::size_t kMaxSceneryItems = 4000;

/// Reads one list line into `out` (the grid of `map` is already read). On a fault returns false with
/// `error` and `column` (1-based) set.
bool ParseSceneryLine(std::string_view line, const MapData& map, SceneryItem& out, std::string& error,
                      int& column);

}  // namespace game
