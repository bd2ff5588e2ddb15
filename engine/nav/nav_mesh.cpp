/*
 * Bakes level geometry into a single-tile Detour navigation mesh and answers position and path
 * queries on it. Build runs the stages in a fixed order: check, flatten, configure, rasterise,
 * regions, polygons, tile data, Detour set-up. Each stage hands its products on through
 * RecastParts and returns an error text, and the first non-empty one ends the bake. The finished
 * mesh keeps its own Detour data, so the Recast intermediates are released when Build returns.
 * Queries snap their points to the mesh first and share the query object held in Impl.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/nav/nav_mesh_internal.h"

namespace engine {

void NavMeshGeometry::AddFloor(float x0, float z0, float x1, float z1, float y, bool canWalk) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  // Counter-clockwise seen from above (+Y): Recast takes the normal from the winding.
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  // Must follow the index insertion, because AddFlags works out the position of the new flags from
  // the index count.
  AddFlags(2, canWalk);
}

void NavMeshGeometry::AddFlags(int count, bool canWalk) {
  if (walkable.empty() && canWalk) return;  // stays empty while every triangle may be walked on
  // Fills in 1 for earlier triangles that had no flags. With 10 unflagged triangles and a blocked
  // floor of 2 added, there are 36 indices, so the list is sized to 12 - 2 = 10 ones and then gets
  // two zeros.
  walkable.resize(indices.size() / 3 - static_cast<std::size_t>(count), 1);
  walkable.insert(walkable.end(), static_cast<std::size_t>(count), canWalk ? 1 : 0);
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

namespace {

// Recast reports failures through its context's log; keep the first error for the report.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string error;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Later errors are often consequences of the first, so only the first is kept.
    if (category == RC_LOG_ERROR && error.empty())
      error.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
  }
};

// Owns the Recast intermediates so that any early return from Build frees them. The free functions
// accept null, which covers stages that were not reached.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The bake's stages, in Recast's order. Each returns an empty string or why it failed.

std::string CheckInput(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  const auto& v = geometry.vertices;
  const auto& idx = geometry.indices;
  if (v.empty() || idx.size() < 3) return "no triangles";
  for (const auto& box : geometry.obstacles)
    if (!Finite(box.min) || !Finite(box.max)) return "obstacle box is not finite";
  if (idx.size() % 3 != 0) return "index count is not a multiple of 3";
  // Recast counts in int and the flat array holds three floats per vertex, so the limit is a third
  // of the int range: 715,827,882 vertices.
  if (v.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3)) return "too many vertices";
  // Besides preventing reads past the vertices, this makes the later conversion of indices to int
  // lossless, given the vertex limit above.
  for (std::uint32_t i : idx)
    if (i >= v.size()) return "triangle index out of range";
  for (const Vec3& p : v)
    if (!Finite(p)) return "vertex is not finite";
  // An empty list is valid and means that the caller blocks no triangle.
  if (!geometry.walkable.empty() && geometry.walkable.size() != idx.size() / 3)
    return "walkable flags do not match the triangle count";
  // The form !(x > 0) also rejects NaN, which x <= 0 would let through. Radius and climb may be
  // zero.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 ||
      s.agentMaxClimb < 0)
    return "cell sizes and agent height must be positive";
  return {};
}

// The geometry as Recast takes it: flat float and int arrays.
struct Triangles {
  std::vector<float> verts;
  std::vector<int> tris;
  int vertexCount = 0, triangleCount = 0;
};

Triangles Flatten(const NavMeshGeometry& geometry) {
  Triangles t;
  t.verts.reserve(geometry.vertices.size() * 3);
  for (const Vec3& p : geometry.vertices) t.verts.insert(t.verts.end(), {p.x, p.y, p.z});
  t.tris.assign(geometry.indices.begin(), geometry.indices.end());
  t.vertexCount = static_cast<int>(geometry.vertices.size());
  t.triangleCount = static_cast<int>(geometry.indices.size() / 3);
  return t;
}

// Settings in voxels, and the grid over the triangles and obstacles.
std::string Configure(const NavMeshGeometry& geometry, const Triangles& t, const NavMeshSettings& s,
                      rcConfig& cfg) {
  // Zeroed first because Build copies the grid size into its report even when this stage fails.
  cfg = rcConfig{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes to the cautious side: height and radius up, climb down. With cells of 0.25, a
  // height of 1.8 becomes 8 voxels (7.2), a climb of 0.4 becomes 1 (1.6), and a radius of 0.4
  // becomes 2 (1.6).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The region settings are side lengths in cells, while Recast wants areas: a size of 8 means 64
  // cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Recast needs at least triangles, and Detour's polygon structure has room for no more than
  // DT_VERTS_PER_POLYGON corners.
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  // Zero turns off the extra height samples. Otherwise the setting counts cells, so 6 at a cell
  // size of 0.5 samples every 3 units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(t.verts.data(), t.vertexCount, cfg.bmin, cfg.bmax);
  for (const auto& box : geometry.obstacles) {
    // Boxes may reach beyond the triangles; the grid grows to hold them, since AddObstacles clips
    // columns to it.
    rcVmin(cfg.bmin, &box.min.x);
    rcVmax(cfg.bmax, &box.max.x);
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // One tile: Detour addresses its vertices with 16 bits and Recast's grid must stay sane.
  if (cfg.width <= 0 || cfg.height <= 0) return "geometry has no horizontal extent";
  // Multiplied as long long because two large int sides could overflow. The limit is on the total
  // of 16 million cells, not on each side: 5000 by 3000 passes.
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL)
    return "level too large for one tile at this cell size";
  return {};
}

// Fills the obstacle boxes' columns solid, unwalkable.
std::string AddObstacles(BuildContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry,
                         rcHeightfield& solid) {
  for (const auto& box : geometry.obstacles) {
    const auto cell = [&](float world, int axis) { return (world - cfg.bmin[axis]) / cfg.cs; };
    // Takes in each cell the box touches, as a half-open range: 3.4 to 6.2 in cell units gives 3
    // to 7, so cells 3, 4, 5 and 6. The small tolerance absorbs rounding, so an edge meant for 3
    // but computed as 2.9999 does not block cell 2 as well.
    const int x0 = std::max(0, static_cast<int>(std::floor(cell(box.min.x, 0) + 1e-3f)));
    const int x1 = std::min(cfg.width, static_cast<int>(std::ceil(cell(box.max.x, 0) - 1e-3f)));
    const int z0 = std::max(0, static_cast<int>(std::floor(cell(box.min.z, 2) + 1e-3f)));
    const int z1 = std::min(cfg.height, static_cast<int>(std::ceil(cell(box.max.z, 2) - 1e-3f)));
    // Heights are clamped to what a Recast span can store, before the cast to unsigned short.
    const int y0 =
        std::clamp(static_cast<int>(std::floor((box.min.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil((box.max.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
    // Nothing is left to fill when a flat box lies exactly on a voxel boundary or a box lies
    // wholly above the span limit.
    if (y1 <= y0) continue;
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x)
        if (!rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(y0), static_cast<unsigned short>(y1),
                       RC_NULL_AREA, cfg.walkableClimb))
          return "out of memory (obstacle spans)";
  }
  return {};
}

// Triangles and obstacles into the height field, then the walkable filters.
std::string Rasterise(BuildContext& ctx, const rcConfig& cfg, const NavMeshGeometry& geometry,
                      const Triangles& t, RecastParts& parts) {
  parts.solid = rcAllocHeightfield();
  if (!parts.solid ||
      !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return "out of memory (height field)";
  // Zero is Recast's unwalkable area. The marking step below only raises triangles within the
  // slope limit, so steeper ones keep this value.
  std::vector<unsigned char> areas(static_cast<std::size_t>(t.triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, t.verts.data(), t.vertexCount, t.tris.data(),
                          t.triangleCount, areas.data());
  // The caller's flags can only take walkability away; a steep triangle flagged 1 stays
  // unwalkable.
  if (!geometry.walkable.empty())
    for (std::size_t i = 0; i < areas.size(); ++i)
      if (!geometry.walkable[i]) areas[i] = RC_NULL_AREA;
  // Unwalkable triangles are rasterised too, because walls and ceilings must still take up space
  // and limit headroom.
  if (!rcRasterizeTriangles(&ctx, t.verts.data(), t.vertexCount, t.tris.data(), areas.data(), t.triangleCount,
                            *parts.solid, cfg.walkableClimb))
    return "rasterising failed: " + ctx.error;
  // After the triangles: a floor span merged into a box column would otherwise lend the column's
  // top its walkable flag.
  if (std::string why = AddObstacles(ctx, cfg, geometry, *parts.solid); !why.empty()) return why;
  // The order matters. This filter can make spans walkable, such as a low kerb beside walkable
  // ground, and the next two only remove walkability, so they must also judge what it added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
  return {};
}

// The compact height field, eroded by the agent radius and split into regions.
std::string BuildRegions(BuildContext& ctx, const rcConfig& cfg, NavMeshPartition partition,
                         RecastParts& parts) {
  parts.chf = rcAllocCompactHeightfield();
  if (!parts.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.chf))
    return "compact height field failed: " + ctx.error;
  // The compact field no longer needs the solid one, so its memory is released before the
  // remaining stages. Clearing the pointer keeps RecastParts from freeing it twice.
  rcFreeHeightField(parts.solid);
  parts.solid = nullptr;
  // Agents are treated as points on the finished mesh, so the walkable area shrinks by their
  // radius here. It has to happen before regions are formed, as polygons are later traced from
  // those.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.chf)) return "erosion failed: " + ctx.error;
  if (partition == NavMeshPartition::Watershed) {
    // Watershed partitioning grows regions from the distance field, so that must exist first; the
    // monotone variant does without it. The border size of 0 in both calls fits a single tile with
    // no neighbours.
    if (!rcBuildDistanceField(&ctx, *parts.chf)) return "distance field failed: " + ctx.error;
    if (!rcBuildRegions(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
      return "regions failed: " + ctx.error;
  } else if (!rcBuildRegionsMonotone(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return "regions failed: " + ctx.error;
  }
  return {};
}

// Contours, the polygon mesh and its height detail; walkable polygons flagged for the queries.
std::string BuildPolygons(BuildContext& ctx, const rcConfig& cfg, RecastParts& parts) {
  parts.cset = rcAllocContourSet();
  if (!parts.cset ||
      !rcBuildContours(&ctx, *parts.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.cset))
    return "contours failed: " + ctx.error;
  parts.pmesh = rcAllocPolyMesh();
  if (!parts.pmesh || !rcBuildPolyMesh(&ctx, *parts.cset, cfg.maxVertsPerPoly, *parts.pmesh))
    return "polygon mesh failed: " + ctx.error;
  parts.dmesh = rcAllocPolyMeshDetail();
  if (!parts.dmesh || !rcBuildPolyMeshDetail(&ctx, *parts.pmesh, *parts.chf, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *parts.dmesh))
    return "detail mesh failed: " + ctx.error;
  rcPolyMesh& pm = *parts.pmesh;
  // Recast treats an empty result as success, for example when erosion removes a narrow floor
  // completely, so it is turned into an error here.
  if (pm.npolys == 0) return "no walkable area";
  // Detour refuses tiles with this many vertices; checking here gives a message that says what to
  // change.
  if (pm.nverts >= 0xffff) return "too many vertices for one tile; use a larger cell size";
  // A query filter accepts a polygon only if it shares a flag with the include mask, so polygons
  // left at 0 are invisible to queries for kPolyWalk.
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? nav::kPolyWalk : 0;
  return {};
}

// Detour's tile data from the polygon meshes; the caller owns `data` (dtFree) on success.
std::string CreateTileData(const rcConfig& cfg, const NavMeshSettings& s, const RecastParts& parts,
                           unsigned char*& data, int& dataSize) {
  const rcPolyMesh& pm = *parts.pmesh;
  // Only borrows the arrays in parts. Detour copies them into one block of its own, so parts may
  // be freed afterwards.
  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = parts.dmesh->meshes;
  params.detailVerts = parts.dmesh->verts;
  params.detailVertsCount = parts.dmesh->nverts;
  params.detailTris = parts.dmesh->tris;
  params.detailTriCount = parts.dmesh->ntris;
  // These three are in world units, unlike the fields of the same names in cfg, which count
  // voxels.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree lets box searches such as findNearestPoly skip most polygons.
  params.buildBvTree = true;
  data = nullptr;
  dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return "Detour mesh data failed";
  return {};
}

// Detour's mesh and query over the tile data, which the mesh owns from here on (freed on failure).
std::string InitDetour(NavMesh::Impl& m, unsigned char* data, int dataSize, const rcPolyMesh& pm) {
  m.nav = dtAllocNavMesh();
  // The mesh owns the data only once init succeeds.
  if (!m.nav || dtStatusFailed(m.nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return "Detour mesh init failed";
  }
  m.query = dtAllocNavMeshQuery();
  // From here on a failure must not free data: init succeeded with DT_TILE_FREE_DATA, so m.nav
  // releases it.
  if (!m.query || dtStatusFailed(m.query->init(m.nav, 2048))) return "Detour query init failed";
  m.filter.setIncludeFlags(nav::kPolyWalk);
  rcVcopy(m.bmin, pm.bmin);
  rcVcopy(m.bmax, pm.bmax);
  m.polygons = pm.npolys;
  return {};
}

}  // namespace

NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  NavMeshBuildResult result;
  NavMeshBuildReport& report = result.report;
  // Closes the report with the reason and the time spent so far. result.mesh is still empty
  // whenever this runs, as it is set only at the very end.
  auto fail = [&](std::string why) {
    report.ok = false;
    report.error = std::move(why);
    report.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result;
  };

  if (std::string why = CheckInput(geometry, s); !why.empty()) return fail(why);
  const Triangles triangles = Flatten(geometry);
  rcConfig cfg;
  std::string why = Configure(geometry, triangles, s, cfg);
  // Copied before the error check, so a level refused as too large still reports its grid size.
  report.gridWidth = cfg.width;
  report.gridHeight = cfg.height;
  if (!why.empty()) return fail(why);

  BuildContext ctx;
  RecastParts parts;
  if (why = Rasterise(ctx, cfg, geometry, triangles, parts); !why.empty()) return fail(why);
  if (why = BuildRegions(ctx, cfg, s.partition, parts); !why.empty()) return fail(why);
  if (why = BuildPolygons(ctx, cfg, parts); !why.empty()) return fail(why);
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (why = CreateTileData(cfg, s, parts, data, dataSize); !why.empty()) return fail(why);

  auto mesh = std::shared_ptr<NavMesh>(new NavMesh());
  mesh->settings_ = s;
  if (why = InitDetour(*mesh->impl_, data, dataSize, *parts.pmesh); !why.empty()) return fail(why);

  report.ok = true;
  report.polygons = parts.pmesh->npolys;
  report.vertices = parts.pmesh->nverts;
  report.dataBytes = dataSize;
  report.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  result.mesh = std::move(mesh);
  return result;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  const auto s = nav::Sample(*this, point, maxDistance);
  if (!s) return std::nullopt;
  return s->position;
}

std::optional<nav::MeshPoint> nav::Sample(const NavMesh& mesh, Vec3 point, float maxDistance) {
  // The negated comparison turns away NaN as well as negative distances; zero is allowed.
  if (!Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  const NavMesh::Impl& m = mesh.Internal();
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, so the reference must be checked
  // too.
  if (dtStatusFailed(m.query->findNearestPoly(&point.x, ext, &m.filter, &ref, nearest)) || !ref)
    return std::nullopt;
  const Vec3 p{nearest[0], nearest[1], nearest[2]};
  // The search covers a box, whose corners lie the square root of 3 times maxDistance away: with
  // 2, points up to about 3.46 pass. Detour may also pick a polygon that merely overlaps the box
  // and whose nearest point lies farther out; that is refused here.
  if (glm::length(p - point) > maxDistance * 1.7321f + 1e-4f) return std::nullopt;  // box corners
  return MeshPoint{p, ref};
}

// Returns the number of corners written, or 0 when there is no path. The caller's corners array
// must hold three floats for each of maxCorners.
int NavMesh::StraightPath(Vec3 from, Vec3 to, float snapDistance, float* corners, int maxCorners) const {
  if (!Finite(from) || !Finite(to)) return 0;
  const float ext[3] = {snapDistance, snapDistance, snapDistance};
  dtNavMeshQuery& q = *impl_->query;
  dtPolyRef a = 0, b = 0;
  float pa[3], pb[3];
  q.findNearestPoly(&from.x, ext, &impl_->filter, &a, pa);
  q.findNearestPoly(&to.x, ext, &impl_->filter, &b, pb);
  if (!a || !b) return 0;
  // A route over more polygons is cut at this length and then handled like a partial path, ending
  // on the last polygon kept.
  constexpr int kMaxPolys = 512;
  dtPolyRef path[kMaxPolys];
  int n = 0;
  // Detour also succeeds when b cannot be reached, and then returns the way to the polygon closest
  // to it.
  if (dtStatusFailed(q.findPath(a, b, pa, pb, &impl_->filter, path, &n, kMaxPolys)) || n == 0) return 0;
  float end[3] = {pb[0], pb[1], pb[2]};
  if (path[n - 1] != b) q.closestPointOnPoly(path[n - 1], pb, end, nullptr);  // partial: nearest reachable
  int nc = 0;
  q.findStraightPath(pa, end, path, n, corners, nullptr, nullptr, &nc, maxCorners);
  return nc;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to, float snapDistance) const {
  std::vector<Vec3> out;
  FindPath(from, to, out, snapDistance);
  return out;
}

// Replaces the contents of out, which ends up empty when no path exists.
void NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& out, float snapDistance) const {
  out.clear();
  out.reserve(kMaxCorners);  // once: a kept list then takes any later path without allocating
  float corners[kMaxCorners * 3];
  const int nc = StraightPath(from, to, snapDistance, corners, kMaxCorners);
  for (std::size_t i = 0; i < static_cast<std::size_t>(nc); ++i)
    out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
}

float NavMesh::PathLength(Vec3 from, Vec3 to, float snapDistance) const {
  float corners[kMaxCorners * 3];
  const int nc = StraightPath(from, to, snapDistance, corners, kMaxCorners);
  // Infinity separates having no path from having arrived: a path of a single corner skips the
  // loop and measures 0.
  if (nc == 0) return std::numeric_limits<float>::infinity();
  float len = 0;
  for (std::size_t i = 1; i < static_cast<std::size_t>(nc); ++i) {
    // Negative offsets reach the previous corner, which exists because the loop starts at 1.
    const float* p = corners + i * 3;
    len += glm::length(Vec3{p[0], p[1], p[2]} - Vec3{p[-3], p[-2], p[-1]});
  }
  return len;
}

int NavMesh::PolygonCount() const { return impl_->polygons; }
Vec3 NavMesh::BoundsMin() const { return {impl_->bmin[0], impl_->bmin[1], impl_->bmin[2]}; }
Vec3 NavMesh::BoundsMax() const { return {impl_->bmax[0], impl_->bmax[1], impl_->bmax[2]}; }

}  // namespace engine
