#pragma once
// Merges grid cells into few rectangles and grid edges into few runs, so that a map becomes tens of
// boxes rather than thousands.
#include <functional>
#include <vector>

#include "game/maps/map_data.h"

namespace game {

/// Cells [column, column + columns) x [row, row + rows).
struct CellRect {
  int column, row, columns, rows;
};

/// Covers exactly the cells for which `take(column, row)` holds with disjoint rectangles: greedy,
/// widest run first, then grown downwards while the rows below match.
std::vector<CellRect> MergeCells(const MapData& map, const std::function<bool(int column, int row)>& take);

/// A straight run of cell sides on the grid lines. Horizontal runs lie on grid line `row` (0 = the
/// top edge of row 0) from `column` for `length` cells; vertical runs on grid line `column` from
/// `row`. `outward` is the side away from the walkable cells: +1 towards larger row/column numbers.
struct EdgeRun {
  bool horizontal;
  int column, row, length;
  int outward;
};

/// Sides of walkable cells that face void, a field wall or the edge of the grid, merged into runs.
std::vector<EdgeRun> OpenEdges(const MapData& map);

}  // namespace game
