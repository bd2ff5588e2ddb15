/*
 * Moves agents over one navigation mesh by wrapping DetourCrowd and addressing each agent by its
 * slot index. The Detour crowd holds the agents and their path corridors, while Impl keeps a
 * separate query and filter for snapping, nudging and measuring paths. An agent is added, gets a
 * target, and then advances with each Update; target requests are only recorded until an Update
 * plans them. Place, Nudge and the getters use the slot's agent without a null check, so callers
 * must pass slots that Add returned.
 */
#include "engine/nav/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <limits>

#include "engine/nav/nav_mesh_internal.h"

namespace engine::nav {

struct Crowd::Impl {
  dtNavMeshQuery* query = nullptr;  // our own: Place, Nudge and path lengths
  dtQueryFilter filter;
  ~Impl() { dtFreeNavMeshQuery(query); }
};

namespace {

// Both ranges grow with the body: a radius of 0.5 gives a neighbour range of 6 and a path
// optimisation range of 15.
dtCrowdAgentParams ToDetour(const AgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.maxSpeed;
  // RecastDemo's ratios: look for neighbours within 12 radii, optimise the path within 30.
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.separationWeight = p.separationWeight;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoid) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Clamped before the narrowing cast, since -1 would otherwise become 255. The result indexes the
  // four quality entries that the Crowd constructor fills.
  d.obstacleAvoidanceType = static_cast<unsigned char>(p.avoidance < 0   ? 0
                                                       : p.avoidance > 3 ? 3
                                                                         : p.avoidance);
  d.queryFilterType = 0;
  return d;
}

Vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

}  // namespace

Crowd::Crowd(std::shared_ptr<const NavMesh> mesh, int capacity, float maxAgentRadius)
    : mesh_(std::move(mesh)), impl_(std::make_unique<Impl>()), crowd_(dtAllocCrowd()), capacity_(capacity) {
  dtNavMesh* nav = mesh_->Internal().nav;  // the crowd only reads it; Detour's API is not const
  crowd_->init(capacity_, maxAgentRadius, nav);
  // Filter 0 is the one ToDetour assigns to agents. It must accept the same polygons as
  // impl_->filter, or agents could be snapped to places they may not walk on.
  crowd_->getEditableFilter(0)->setIncludeFlags(kPolyWalk);
  impl_->filter.setIncludeFlags(kPolyWalk);
  impl_->query = dtAllocNavMeshQuery();
  impl_->query->init(nav, 2048);

  // RecastDemo's four obstacle-avoidance qualities: low, medium, good, high.
  const struct { unsigned char divs, rings, depth; } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    // Starts from entry 0 to keep Detour's values for the remaining fields. The first round
    // overwrites that entry, but each round sets the same four fields, so nothing carries over.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = quality[i].divs;
    p.adaptiveRings = quality[i].rings;
    p.adaptiveDepth = quality[i].depth;
    crowd_->setObstacleAvoidanceParams(i, &p);
  }
}

// The crowd is freed first, then the members go in reverse order: the query in impl_, and mesh_
// after it. The dtNavMesh both point to must outlive them.
Crowd::~Crowd() { dtFreeCrowd(crowd_); }

int Crowd::Add(Vec3 position, const AgentParams& params, float snap) {
  const dtCrowdAgentParams p = ToDetour(params);
  const int slot = crowd_->addAgent(&position.x, &p);
  if (slot < 0) return -1;
  ++count_;
  // addAgent only looks within its own small box; Place searches as far as asked.
  Place(slot, position, snap);
  return slot;
}

void Crowd::Remove(int slot) {
  // The active check keeps a second Remove of the same slot from lowering count_ twice.
  if (slot < 0 || !crowd_->getAgent(slot) || !crowd_->getAgent(slot)->active) return;
  crowd_->removeAgent(slot);
  --count_;
}

void Crowd::SetParams(int slot, const AgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  crowd_->updateAgentParameters(slot, &p);
}

bool Crowd::Place(int slot, Vec3 position, float snap) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
  const float ext[3] = {snap, snap, snap};
  dtPolyRef ref = 0;
  // Seeded with the requested position so that the corridor and npos get defined coordinates even
  // when no polygon is found.
  float nearest[3] = {position.x, position.y, position.z};
  impl_->query->findNearestPoly(&position.x, ext, &impl_->filter, &ref, nearest);
  // The same reset addAgent does, in place, so the slot stays the same.
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  dtVcopy(ag->npos, nearest);
  ag->desiredSpeed = 0;
  ag->ncorners = 0;
  // The crowd's update passes over agents in the invalid state, which is what keeps an agent
  // standing after a failed placement.
  ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  // Cancels the old move request too; otherwise the agent would set off for its former target from
  // the new place.
  crowd_->resetMoveTarget(slot);
  return ref != 0;
}

void Crowd::Nudge(int slot, Vec3 position) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  // The corridor slides its start over connected polygons and keeps its far end, so the target
  // survives the push. The position is then read back because a wall may have stopped the move
  // early.
  ag->corridor.movePosition(&position.x, impl_->query, &impl_->filter);
  dtVcopy(ag->npos, ag->corridor.getPos());
}

bool Crowd::SetTarget(int slot, Vec3 target, float snap, Vec3* snapped) {
  const float ext[3] = {snap, snap, snap};
  dtPolyRef ref = 0;
  float nearest[3];
  impl_->query->findNearestPoly(&target.x, ext, &impl_->filter, &ref, nearest);
  if (!ref) return false;
  if (snapped) *snapped = V(nearest);
  // This only registers the request. The path itself is searched during later updates, and Target
  // reports the progress.
  return crowd_->requestMoveTarget(slot, ref, nearest);
}

bool Crowd::SetTargetOnPoly(int slot, std::uint64_t poly, Vec3 point) {
  if (!poly) return false;
  return crowd_->requestMoveTarget(slot, static_cast<dtPolyRef>(poly), &point.x);
}

void Crowd::ResetTarget(int slot) { crowd_->resetMoveTarget(slot); }

void Crowd::Update(float dt) {
  // Written as a positive test so that a zero, negative or NaN step leaves the agents untouched.
  if (dt > 0) crowd_->update(dt, nullptr);
}

Vec3 Crowd::Position(int slot) const { return V(crowd_->getAgent(slot)->npos); }
Vec3 Crowd::Velocity(int slot) const { return V(crowd_->getAgent(slot)->vel); }
bool Crowd::OnMesh(int slot) const { return crowd_->getAgent(slot)->state != DT_CROWDAGENT_STATE_INVALID; }
bool Crowd::Partial(int slot) const { return crowd_->getAgent(slot)->partial; }

TargetState Crowd::Target(int slot) const {
  switch (crowd_->getAgent(slot)->targetState) {
    case DT_CROWDAGENT_TARGET_FAILED:
      return TargetState::Failed;
    case DT_CROWDAGENT_TARGET_VALID:
      return TargetState::Valid;
    case DT_CROWDAGENT_TARGET_REQUESTING:
      return TargetState::Requesting;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
      return TargetState::WaitingForQueue;
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      return TargetState::WaitingForPath;
    case DT_CROWDAGENT_TARGET_VELOCITY:
      return TargetState::Velocity;
    default:
      return TargetState::None;
  }
}

float Crowd::NearEndDistance(int slot) const {
  const dtCrowdAgent* ag = crowd_->getAgent(slot);
  // With a valid target, an empty corner list means nothing is left to steer around, so the
  // straight distance serves. In other target states the end is unknown.
  if (ag->ncorners == 0)
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID ? dtVdist(ag->npos, ag->corridor.getTarget())
                                                         : std::numeric_limits<float>::infinity();
  // If the last stored corner is not the path's end, more corners follow it, and a sum over the
  // stored ones would come out too short.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    return std::numeric_limits<float>::infinity();
  // Sums agent to first corner, then corner to corner: from (0,0,0) over (3,0,0) to an end at
  // (3,0,4) gives 3 + 4 = 7.
  float d = dtVdist(ag->npos, &ag->cornerVerts[0]);
  for (std::size_t i = 1; i < static_cast<std::size_t>(ag->ncorners); ++i)
    d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  return d;
}

float Crowd::RemainingDistance(int slot) const {
  const dtCrowdAgent* ag = crowd_->getAgent(slot);
  if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->corridor.getPathCount() == 0) return 0;
  const float near = NearEndDistance(slot);
  // Infinity from NearEndDistance means the end is not among the stored corners, and only then is
  // the straight-path query paid for.
  if (std::isfinite(near)) return near;
  constexpr int kMax = 64;
  float corners[kMax * 3];
  unsigned char flags[kMax];
  int n = 0;
  impl_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                 ag->corridor.getPathCount(), corners, flags, nullptr, &n, kMax);
  if (n == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
  float d = dtVdist(ag->npos, corners);
  for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i)
    d += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
  // More corners than the buffer: the rest is at least the straight line to the end.
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END))
    d += dtVdist(&corners[static_cast<std::size_t>(n - 1) * 3], ag->corridor.getTarget());
  return d;
}

}  // namespace engine::nav
