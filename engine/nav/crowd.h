#pragma once
// A DetourCrowd on one NavMesh, addressed by agent slots. Internal to engine/nav (NavWorld, tests,
// benchmarks); knows nothing of scene objects.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/nav/agent_params.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;

namespace engine::nav {

enum class TargetState : std::uint8_t {
  None,
  Failed,
  Valid,
  Requesting,
  WaitingForQueue,
  WaitingForPath,
  Velocity
};

class Crowd {
 public:
  /// `capacity` agents at most, none wider than `maxAgentRadius`.
  Crowd(std::shared_ptr<const NavMesh> mesh, int capacity, float maxAgentRadius);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  int Capacity() const { return capacity_; }
  int Count() const { return count_; }
  const NavMesh& Mesh() const { return *mesh_; }

  /// Adds an agent at the mesh point nearest to `position` (within `snap`); -1 when the crowd is
  /// full. An agent too far from the mesh is added but stands still (OnMesh false) until Place.
  int Add(Vec3 position, const AgentParams& params, float snap);
  void Remove(int slot);
  void SetParams(int slot, const AgentParams& params);

  /// Puts the agent at the mesh point nearest to `position`, dropping its path. False when no mesh
  /// point lies within `snap` (the agent then stands still, off the mesh).
  bool Place(int slot, Vec3 position, float snap);
  /// Moves the agent along the mesh surface towards `position` (a short external push), keeping
  /// its path. Walls stop it.
  void Nudge(int slot, Vec3 position);
  /// Asks for a path to the mesh point nearest to `target` (within `snap`); writes that point to
  /// `snapped`. False when there is none (nothing changes then).
  bool SetTarget(int slot, Vec3 target, float snap, Vec3* snapped);
  /// Asks for a path to `point` on polygon `poly` of this crowd's mesh, as found by nav::Sample
  /// (SetTarget without the look-up). False for no polygon.
  bool SetTargetOnPoly(int slot, std::uint64_t poly, Vec3 point);
  void ResetTarget(int slot);

  /// Advances every agent by `dt` seconds (paths, steering, avoidance, movement).
  void Update(float dt);

  Vec3 Position(int slot) const;
  Vec3 Velocity(int slot) const;
  bool OnMesh(int slot) const;
  TargetState Target(int slot) const;
  bool Partial(int slot) const;
  /// Distance along the path to its end (the target, or the nearest reachable point); 0 without a
  /// path. Cheap when the end is among the next corners, otherwise one straight-path query.
  float RemainingDistance(int slot) const;
  /// As RemainingDistance, but only when the end is among the next few corners; otherwise
  /// +infinity. Costs a few vector operations (no query).
  float NearEndDistance(int slot) const;

  dtCrowd& Raw() { return *crowd_; }

 private:
  struct Impl;
  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<Impl> impl_;
  dtCrowd* crowd_;
  int capacity_;
  int count_ = 0;
};

}  // namespace engine::nav
