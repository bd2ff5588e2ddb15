#pragma once
// One scene's navigation: the mesh its agents walk on and the DetourCrowd that moves them.
#include <memory>

#include "engine/core/scene.h"
#include "engine/core/slot_list.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavAgent;
namespace nav {
class Crowd;
}

/// Created for a scene on first use (NavWorld::Of) and destroyed with it. Each frame, before Start
/// and Update (NavSystem), it takes in moves of the agents' objects made by others (a physics
/// push, game code), hands new destinations to the crowd, advances the crowd by the frame time and
/// writes each agent's position and heading to its Transform.
class NavWorld : public SceneService {
 public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  /// The scene's navigation (created, and the NavSystem installed, on first use).
  static NavWorld& Of(Scene& scene) { return scene.Service<NavWorld>(); }

  /// The mesh agents walk on; null: none (agents stand still). Setting it puts every enabled agent
  /// at the mesh point nearest to its object and asks again for the paths it had.
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
  const std::shared_ptr<const NavMesh>& GetNavMesh() const { return mesh_; }
  /// How far (world units, each axis) destinations, warps and new agents look for the mesh.
  /// Default 4.
  void SetSnapDistance(float distance) { snap_ = distance; }
  float SnapDistance() const { return snap_; }
  /// An agent whose object was moved further than this (world units) between two frames is
  /// placed there anew (its path asked again); nearer moves slide along the mesh. Default 2.
  void SetWarpDistance(float distance) { warpDistance_ = distance; }

  /// Moves every agent by `dt` seconds (the NavSystem calls this once a frame).
  void Update(float dt);
  int AgentCount() const { return static_cast<int>(agents_.Size()); }
  /// The crowd (internal: tests and benchmarks); null without a mesh.
  nav::Crowd* GetCrowd() const { return crowd_.get(); }
  Scene& GetScene() const { return scene_; }

 private:
  friend class NavAgent;
  friend class NavSystem;
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  void Add(NavAgent& agent);
  void Grow();
  // One frame's stages for one agent: before the crowd moves, then after.
  void TakeOutsideMove(NavAgent& agent, nav::Crowd& crowd);
  void HandOverRequest(NavAgent& agent, nav::Crowd& crowd);
  void HandOverParams(NavAgent& agent, nav::Crowd& crowd);
  void FollowAgent(NavAgent& agent, nav::Crowd& crowd, float dt);
  void MigrateStrays();

  Scene& scene_;
  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<nav::Crowd> crowd_;
  SlotList<NavAgent, &NavAgent::listSlot_> agents_;  // enabled agents, in the order they were enabled
  float snap_ = 4;
  float warpDistance_ = 2;
  int capacity_ = 64;
  float maxAgentRadius_ = 1;
};

}  // namespace engine
