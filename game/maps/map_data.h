#pragma once
// A parsed map: its grid of cells, its named settings and the point lists the level organizer reads.
// Built by ParseMap (map_parser.h); turned into a level by BuildLevel (level_builder.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

/// What one grid cell is. Every cell that is not Void or Wall is walkable floor.
enum class MapCell : std::uint8_t {
  Void,       // no floor: water or a drop between islands; fenced off with boundary volumes
  Floor,      // plain floor (spawn and other points stand on floor too)
  Bridge,     // floor drawn as a bridge; behaves as floor
  Wall,       // a solid block from the floor up to the wall height
  FieldWall,  // a wall at the field's edge: also fenced with boundary volumes on its walkable sides
};

/// Scenery that stands off the play (data/maps/README.md, "Scenery"): drawn only, never in anyone's way.
enum class SceneryKind : std::uint8_t { Tree, Pine, Bush, Rock, Fence, Bench };

struct SceneryItem {
  SceneryKind kind = SceneryKind::Tree;
  int column = 0, row = 0;  ///< its cell; may lie outside the grid (the land round the field)
  float size = 1.0f;        ///< scale of the piece, 1 = its usual size
};

/// The gift pick-ups a level can place on its route points (their tags).
enum class GiftKind : std::uint8_t { Coins, Booster, Refresher };

struct MapData {
  std::string file;  ///< where it was read from (for messages)
  std::string name;  ///< the map's display name

  // Settings (see data/maps/README.md).
  float cellSize = 2.0f;     ///< units per grid cell
  float wallHeight = 2.0f;   ///< units
  int flagSubmissions = 3;   ///< TotalFlagSubReqd: submission points cloned in "FlagCapture"
  int howManyGifts = 3;      ///< HowManyGifts: gifts placed each time
  float giftsInterval = 30;  ///< GiftsInterval: seconds between two placements
  bool usingObstructions = false;
  bool usingEnemyAreas = false;
  std::vector<GiftKind> giftObjects{GiftKind::Coins, GiftKind::Booster, GiftKind::Refresher};

  // The grid, row-major, row 0 being the top (north, +Z) line of the file.
  int columns = 0;
  int rows = 0;
  std::vector<MapCell> cells;

  // Points in reading order of the grid (left to right, top to bottom), world positions on the floor
  // (y = 0) at cell centres. The map is centred on the world origin.
  std::vector<engine::Vec3> playerPoints;
  std::vector<engine::Vec3> chaserPoints;
  std::vector<engine::Vec3> runnerPoints;
  std::vector<engine::Vec3> routePoints;
  std::vector<engine::Vec3> flagCollectionPoints;
  std::vector<engine::Vec3> flagSubmissionPoints;
  std::vector<engine::Vec3> areaPoints;
  std::vector<engine::Vec3> obstructionSlots;
  std::vector<engine::Vec3> enemyAreaSlots;
  /// From the "scenery:" list after the grid, in file order.
  std::vector<SceneryItem> scenery;

  MapCell At(int column, int row) const { return cells[static_cast<std::size_t>(row) * columns + column]; }
  bool InGrid(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
  bool Walkable(int column, int row) const {
    const MapCell c = At(column, row);
    return c == MapCell::Floor || c == MapCell::Bridge;
  }
  /// A wall of either kind: a solid block.
  bool Solid(int column, int row) const {
    const MapCell c = At(column, row);
    return c == MapCell::Wall || c == MapCell::FieldWall;
  }
  /// World centre (y = 0) of a cell.
  engine::Vec3 CellCentre(int column, int row) const {
    return {(column + 0.5f - columns * 0.5f) * cellSize, 0.0f, (rows * 0.5f - row - 0.5f) * cellSize};
  }
  /// Size of the whole grid in world units (x, z).
  float Width() const { return columns * cellSize; }
  float Depth() const { return rows * cellSize; }
};

}  // namespace game
