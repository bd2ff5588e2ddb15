/*
 * Reduces a grid to a few shapes: chosen cells become rectangles, and the open sides of walkable
 * cells become straight runs. Both functions scan in a fixed order, so the same map gives the same
 * list.
 */
#include "game/maps/cell_merge.h"

namespace game {

std::vector<CellRect> MergeCells(const MapData& map, const std::function<bool(int, int)>& take) {
  const int w = map.columns, h = map.rows;
  std::vector<char> open(static_cast<std::size_t>(w) * h, 0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) open[static_cast<std::size_t>(r) * w + c] = take(c, r) ? 1 : 0;
  auto at = [&](int c, int r) -> char& { return open[static_cast<std::size_t>(r) * w + c]; };

  std::vector<CellRect> rects;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      if (!at(c, r)) continue;
      int width = 1;
      while (c + width < w && at(c + width, r)) ++width;
      int height = 1;
      for (; r + height < h; ++height) {
        bool full = true;
        for (int k = 0; k < width && full; ++k) full = at(c + k, r + height) != 0;
        if (!full) break;
      }
      // Clearing the covered cells keeps the rectangles disjoint, because later scans see them as
      // not taken.
      for (int dr = 0; dr < height; ++dr)
        for (int k = 0; k < width; ++k) at(c + k, r + dr) = 0;
      rects.push_back({c, r, width, height});
    }
  }
  return rects;
}

std::vector<EdgeRun> OpenEdges(const MapData& map) {
  const int w = map.columns, h = map.rows;
  // A side facing this cell is open when the cell is not there to stand on, or is a wall of the
  // field's edge.
  auto open = [&](int c, int r) {
    // The range tests must come first, since At does not check its arguments. A plain Wall is not
    // open, so it yields no run.
    return c < 0 || c >= w || r < 0 || r >= h || map.At(c, r) == MapCell::Void ||
           map.At(c, r) == MapCell::FieldWall;
  };
  std::vector<EdgeRun> runs;
  // North and south sides, row by row.
  for (int r = 0; r < h; ++r) {
    for (int dir : {-1, +1}) {
      int start = -1;
      // Goes one step past the last column, where edge is false, so a run reaching the border is
      // closed too.
      for (int c = 0; c <= w; ++c) {
        const bool edge = c < w && map.Walkable(c, r) && open(c, r + dir);
        if (edge && start < 0) start = c;
        if (!edge && start >= 0) {
          runs.push_back({true, start, dir < 0 ? r : r + 1, c - start, dir});
          start = -1;
        }
      }
    }
  }
  // West and east sides, column by column.
  for (int c = 0; c < w; ++c) {
    for (int dir : {-1, +1}) {
      int start = -1;
      for (int r = 0; r <= h; ++r) {
        const bool edge = r < h && map.Walkable(c, r) && open(c + dir, r);
        if (edge && start < 0) start = r;
        if (!edge && start >= 0) {
          runs.push_back({false, dir < 0 ? c : c + 1, start, r - start, dir});
          start = -1;
        }
      }
    }
  }
  return runs;
}

}  // namespace game
