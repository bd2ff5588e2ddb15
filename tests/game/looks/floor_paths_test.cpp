// Paths on the floor join near points along clear floor only, each pair once.
#include "game/looks/floor_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "game/maps/map_data.h"

namespace {

// A map from rows of '.' (floor) and '#' (wall), cell size 2; points at the cells named.
game::MapData Map(const std::vector<std::string>& rows, const std::vector<std::pair<int, int>>& points) {
  game::MapData map;
  map.rows = static_cast<int>(rows.size());
  map.columns = static_cast<int>(rows[0].size());
  for (const std::string& r : rows)
    for (char c : r) map.cells.push_back(c == '#' ? game::MapCell::Wall : game::MapCell::Floor);
  for (auto [column, row] : points) map.routePoints.push_back(map.CellCentre(column, row));
  return map;
}

TEST(FloorPaths, JoinNeighboursOnceAndNeverCrossAWall) {
  // Three points in the open on the left; a fourth behind a wall on the right.
  const game::MapData map = Map({"..........", "......#...", "......#...", "......#...", ".........."},
                                {{1, 2}, {4, 2}, {2, 4}, {8, 2}});
  const std::vector<game::FloorPath> paths = game::FloorPaths(map);
  ASSERT_EQ(paths.size(), 3u);  // the three open ones, pairwise; each pair once
  for (const game::FloorPath& p : paths) {
    EXPECT_NE(p.from, map.routePoints[3]);
    EXPECT_NE(p.to, map.routePoints[3]);
  }
}

TEST(FloorPaths, FarPointsAndNoPointsGiveNone) {
  EXPECT_TRUE(
      game::FloorPaths(Map({"....................", "...................."}, {{0, 0}, {19, 1}})).empty());
  EXPECT_TRUE(game::FloorPaths(Map({"...."}, {})).empty());
}

}  // namespace
