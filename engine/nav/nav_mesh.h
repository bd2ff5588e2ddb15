#pragma once
// A navigation mesh baked with Recast from a level's geometry, and the queries on it (Detour).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// What to bake, in world units: triangles (floors, ramps: walked on where not too steep) and
/// solid boxes (walls, pillars: never walked on, tops included).
struct NavMeshGeometry {
  std::vector<Vec3> vertices;
  /// Three vertex indices per triangle.
  std::vector<std::uint32_t> indices;
  /// Per triangle: 1 may be walked on (if not too steep), 0 only blocks. Empty: every triangle may.
  std::vector<std::uint8_t> walkable;
  struct Box {
    Vec3 min, max;
  };
  /// Solid from bottom to top. Recast voxelises triangles as surfaces, so a closed mesh would leave
  /// a walkable floor inside it and on its top; boxes are filled instead.
  std::vector<Box> obstacles;

  /// Adds a horizontal rectangle at height `y` from (x0, z0) to (x1, z1), facing up.
  void AddFloor(float x0, float z0, float x1, float z1, float y, bool canWalk = true);
  /// Adds a solid box from `min` to `max` that only blocks.
  void AddBox(Vec3 min, Vec3 max) { obstacles.push_back({glm::min(min, max), glm::max(min, max)}); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

 private:
  void AddFlags(int count, bool canWalk);
};

enum class NavMeshPartition : std::uint8_t {
  Watershed,  // best polygons, slowest bake
  Monotone,   // fastest bake, long thin polygons
};

/// Recast bake settings (world units unless told). The defaults suit a human-sized agent on a
/// level of axis-aligned walls.
struct NavMeshSettings {
  float cellSize = 0.2f;           ///< horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.1f;         ///< vertical voxel size
  float agentRadius = 0.4f;        ///< walls are kept this far from the walkable area
  float agentHeight = 1.8f;        ///< minimum clearance
  float agentMaxClimb = 0.4f;      ///< highest step walked up
  float agentMaxSlope = 45.0f;     ///< degrees
  float regionMinSize = 8;         ///< cells (side of a square): smaller islands are dropped
  float regionMergeSize = 20;      ///< cells: smaller regions merge into neighbours
  float edgeMaxLength = 12;        ///< longest polygon edge along a wall
  float edgeMaxError = 1.3f;       ///< cells: how far a simplified wall edge may stray
  int vertsPerPoly = 6;            ///< 3..6
  float detailSampleDistance = 6;  ///< cells; below 0.9 no height detail is sampled
  float detailSampleMaxError = 1;  ///< cell heights
  NavMeshPartition partition = NavMeshPartition::Watershed;
};

struct NavMeshBuildReport {
  bool ok = false;
  std::string error;                  ///< why the bake failed (empty when ok)
  double milliseconds = 0;            ///< wall time of the whole bake (for the build report, never for logic)
  int gridWidth = 0, gridHeight = 0;  ///< voxel grid, cells
  int polygons = 0;
  int vertices = 0;
  int dataBytes = 0;  ///< size of the Detour mesh data
};

class NavMesh;
struct NavMeshBuildResult {
  std::shared_ptr<const NavMesh> mesh;  ///< null when the bake failed
  NavMeshBuildReport report;
};

/// Immutable once built; share it (shared_ptr) between the scene that shows it and its crowd.
/// Queries are not thread-safe (one thread, as the whole engine).
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Bakes `geometry` (copied as needed; the caller keeps it). Never throws: a bad input (no
  /// triangles, indices out of range, an empty walkable area, a mesh too big for one tile)
  /// gives a null mesh and the reason in the report.
  static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings = {});

  /// Nearest point of the mesh to `point`, searching `maxDistance` horizontally and vertically;
  /// nullopt when there is none that close.
  std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const;
  /// Corner points of the shortest path from `from` to `to` (both snapped within `snapDistance`),
  /// first = start, last = end; a target out of reach gives the path to the nearest reachable
  /// point. Empty when either end is off the mesh.
  std::vector<Vec3> FindPath(Vec3 from, Vec3 to, float snapDistance = 2) const;
  /// The same into `out` (cleared first), so a caller asking every frame reuses its storage.
  void FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& out, float snapDistance = 2) const;
  /// Length of that path, or infinity when there is none.
  float PathLength(Vec3 from, Vec3 to, float snapDistance = 2) const;

  int PolygonCount() const;
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;
  const NavMeshSettings& Settings() const { return settings_; }

  struct Impl;  // Detour objects; see nav_mesh_internal.h
  const Impl& Internal() const { return *impl_; }
  /// The most corners a path from FindPath has.
  static constexpr int kMaxCorners = 256;

 private:
  NavMesh();
  /// The path's corners into `corners` (x, y, z each); their count, 0 when there is no path.
  int StraightPath(Vec3 from, Vec3 to, float snapDistance, float* corners, int maxCorners) const;
  std::unique_ptr<Impl> impl_;
  NavMeshSettings settings_;
};

}  // namespace engine
