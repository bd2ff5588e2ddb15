#pragma once
// Detour objects behind a NavMesh. Internal to engine/nav (and its benchmarks): includes Detour.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>

#include "engine/nav/nav_mesh.h"

namespace engine {

struct NavMesh::Impl {
  dtNavMesh* nav = nullptr;         // owns its tile data
  dtNavMeshQuery* query = nullptr;  // for NavMesh's own queries (has scratch state: one thread)
  dtQueryFilter filter;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int polygons = 0;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
  }
};

namespace nav {
/// Polygon flag of walkable polygons (the only kind we bake).
inline constexpr unsigned short kPolyWalk = 1;

/// A point on the mesh and the polygon it lies on.
struct MeshPoint {
  Vec3 position;
  dtPolyRef poly = 0;
};
/// NavMesh::SamplePosition with the polygon too: the crowd can take the point as its target
/// without looking it up again (the same query with the same filter finds the same polygon).
std::optional<MeshPoint> Sample(const NavMesh& mesh, Vec3 point, float maxDistance);
}  // namespace nav

}  // namespace engine
