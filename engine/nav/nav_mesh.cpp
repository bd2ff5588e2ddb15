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
  AddFlags(2, canWalk);
}

void NavMeshGeometry::AddFlags(int count, bool canWalk) {
  if (walkable.empty() && canWalk) return;  // stays empty while every triangle may be walked on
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
    if (category == RC_LOG_ERROR && error.empty())
      error.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
  }
};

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

}  // namespace

NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  NavMeshBuildResult result;
  NavMeshBuildReport& report = result.report;
  auto fail = [&](std::string why) {
    report.ok = false;
    report.error = std::move(why);
    report.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result;
  };

  const auto& v = geometry.vertices;
  const auto& idx = geometry.indices;
  if (v.empty() || idx.size() < 3) return fail("no triangles");
  for (const auto& box : geometry.obstacles)
    if (!Finite(box.min) || !Finite(box.max)) return fail("obstacle box is not finite");
  if (idx.size() % 3 != 0) return fail("index count is not a multiple of 3");
  if (v.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
    return fail("too many vertices");
  for (std::uint32_t i : idx)
    if (i >= v.size()) return fail("triangle index out of range");
  for (const Vec3& p : v)
    if (!Finite(p)) return fail("vertex is not finite");
  const int nt = static_cast<int>(idx.size() / 3);
  if (!geometry.walkable.empty() && geometry.walkable.size() != static_cast<std::size_t>(nt))
    return fail("walkable flags do not match the triangle count");
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 ||
      s.agentMaxClimb < 0)
    return fail("cell sizes and agent height must be positive");
  const int nvp = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);

  std::vector<float> verts;
  verts.reserve(v.size() * 3);
  for (const Vec3& p : v) verts.insert(verts.end(), {p.x, p.y, p.z});
  std::vector<int> tris(idx.begin(), idx.end());
  const int nv = static_cast<int>(v.size());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = nvp;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  for (const auto& box : geometry.obstacles) {
    rcVmin(cfg.bmin, &box.min.x);
    rcVmax(cfg.bmax, &box.max.x);
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  report.gridWidth = cfg.width;
  report.gridHeight = cfg.height;
  // One tile: Detour addresses its vertices with 16 bits and Recast's grid must stay sane.
  if (cfg.width <= 0 || cfg.height <= 0) return fail("geometry has no horizontal extent");
  if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL)
    return fail("level too large for one tile at this cell size");

  BuildContext ctx;
  RecastParts parts;
  parts.solid = rcAllocHeightfield();
  if (!parts.solid ||
      !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory (height field)");
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (!geometry.walkable.empty())
    for (int i = 0; i < nt; ++i)
      if (!geometry.walkable[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *parts.solid,
                            cfg.walkableClimb))
    return fail("rasterising failed: " + ctx.error);
  // After the triangles: a floor span merged into a box column would otherwise lend the column's
  // top its walkable flag.
  for (const auto& box : geometry.obstacles) {
    const auto cell = [&](float world, int axis) { return (world - cfg.bmin[axis]) / cfg.cs; };
    const int x0 = std::max(0, static_cast<int>(std::floor(cell(box.min.x, 0) + 1e-3f)));
    const int x1 = std::min(cfg.width, static_cast<int>(std::ceil(cell(box.max.x, 0) - 1e-3f)));
    const int z0 = std::max(0, static_cast<int>(std::floor(cell(box.min.z, 2) + 1e-3f)));
    const int z1 = std::min(cfg.height, static_cast<int>(std::ceil(cell(box.max.z, 2) - 1e-3f)));
    const int y0 =
        std::clamp(static_cast<int>(std::floor((box.min.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil((box.max.y - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
    if (y1 <= y0) continue;
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x)
        if (!rcAddSpan(&ctx, *parts.solid, x, z, static_cast<unsigned short>(y0),
                       static_cast<unsigned short>(y1), RC_NULL_AREA, cfg.walkableClimb))
          return fail("out of memory (obstacle spans)");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

  parts.chf = rcAllocCompactHeightfield();
  if (!parts.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.chf))
    return fail("compact height field failed: " + ctx.error);
  rcFreeHeightField(parts.solid);
  parts.solid = nullptr;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.chf)) return fail("erosion failed: " + ctx.error);
  if (s.partition == NavMeshPartition::Watershed) {
    if (!rcBuildDistanceField(&ctx, *parts.chf)) return fail("distance field failed: " + ctx.error);
    if (!rcBuildRegions(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
      return fail("regions failed: " + ctx.error);
  } else if (!rcBuildRegionsMonotone(&ctx, *parts.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("regions failed: " + ctx.error);
  }
  parts.cset = rcAllocContourSet();
  if (!parts.cset ||
      !rcBuildContours(&ctx, *parts.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.cset))
    return fail("contours failed: " + ctx.error);
  parts.pmesh = rcAllocPolyMesh();
  if (!parts.pmesh || !rcBuildPolyMesh(&ctx, *parts.cset, cfg.maxVertsPerPoly, *parts.pmesh))
    return fail("polygon mesh failed: " + ctx.error);
  parts.dmesh = rcAllocPolyMeshDetail();
  if (!parts.dmesh || !rcBuildPolyMeshDetail(&ctx, *parts.pmesh, *parts.chf, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *parts.dmesh))
    return fail("detail mesh failed: " + ctx.error);
  rcPolyMesh& pm = *parts.pmesh;
  if (pm.npolys == 0) return fail("no walkable area");
  if (pm.nverts >= 0xffff) return fail("too many vertices for one tile; use a larger cell size");
  for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? nav::kPolyWalk : 0;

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
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("Detour mesh data failed");

  auto mesh = std::shared_ptr<NavMesh>(new NavMesh());
  mesh->settings_ = s;
  Impl& m = *mesh->impl_;
  m.nav = dtAllocNavMesh();
  // The mesh owns the data only once init succeeds.
  if (!m.nav || dtStatusFailed(m.nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("Detour mesh init failed");
  }
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.nav, 2048))) return fail("Detour query init failed");
  m.filter.setIncludeFlags(nav::kPolyWalk);
  rcVcopy(m.bmin, pm.bmin);
  rcVcopy(m.bmax, pm.bmax);
  m.polygons = pm.npolys;

  report.ok = true;
  report.polygons = pm.npolys;
  report.vertices = pm.nverts;
  report.dataBytes = dataSize;
  report.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  result.mesh = std::move(mesh);
  return result;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  if (!Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  const Vec3 p{nearest[0], nearest[1], nearest[2]};
  if (glm::length(p - point) > maxDistance * 1.7321f + 1e-4f) return std::nullopt;  // box corners
  return p;
}

std::vector<Vec3> NavMesh::FindPath(Vec3 from, Vec3 to, float snapDistance) const {
  std::vector<Vec3> out;
  if (!Finite(from) || !Finite(to)) return out;
  const float ext[3] = {snapDistance, snapDistance, snapDistance};
  dtNavMeshQuery& q = *impl_->query;
  dtPolyRef a = 0, b = 0;
  float pa[3], pb[3];
  q.findNearestPoly(&from.x, ext, &impl_->filter, &a, pa);
  q.findNearestPoly(&to.x, ext, &impl_->filter, &b, pb);
  if (!a || !b) return out;
  constexpr int kMaxPolys = 512;
  dtPolyRef path[kMaxPolys];
  int n = 0;
  if (dtStatusFailed(q.findPath(a, b, pa, pb, &impl_->filter, path, &n, kMaxPolys)) || n == 0) return out;
  float end[3] = {pb[0], pb[1], pb[2]};
  if (path[n - 1] != b) q.closestPointOnPoly(path[n - 1], pb, end, nullptr);  // partial: nearest reachable
  constexpr int kMaxCorners = 256;
  float corners[kMaxCorners * 3];
  int nc = 0;
  q.findStraightPath(pa, end, path, n, corners, nullptr, nullptr, &nc, kMaxCorners);
  for (int i = 0; i < nc; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return out;
}

float NavMesh::PathLength(Vec3 from, Vec3 to, float snapDistance) const {
  const auto corners = FindPath(from, to, snapDistance);
  if (corners.empty()) return std::numeric_limits<float>::infinity();
  float len = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
  return len;
}

int NavMesh::PolygonCount() const { return impl_->polygons; }
Vec3 NavMesh::BoundsMin() const { return {impl_->bmin[0], impl_->bmin[1], impl_->bmin[2]}; }
Vec3 NavMesh::BoundsMax() const { return {impl_->bmax[0], impl_->bmax[1], impl_->bmax[2]}; }

}  // namespace engine
