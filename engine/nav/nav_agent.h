#pragma once
// A path-finding agent: moves its object over the scene's navigation mesh with the crowd.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/agent_params.h"

namespace engine {

class NavWorld;

/// Joins its scene's NavWorld while enabled (at the mesh point nearest to its object) and leaves
/// it when disabled, dropping its path; enabling it again puts it where its object stands. The
/// object's Transform follows the agent every frame and turns to face its velocity; a collider on
/// the object moves with it, so triggers fire as it walks. A move of the Transform by anything
/// else (a physics push, game code) is taken in at the next frame.
class NavAgent : public Component {
 public:
  ~NavAgent() override;

  /// Asks for a path to `target` (world). A target off the mesh snaps to the nearest mesh point
  /// within the world's snap distance; one out of reach leads to the nearest reachable point. The
  /// path is planned by the crowd over the next frames (PathPending meanwhile). False, and nothing
  /// changes, when the agent is disabled or no mesh point is near.
  bool SetDestination(Vec3 target);
  /// The destination (snapped to the mesh); meaningful while HasDestination.
  Vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  /// Drops the destination; the agent slows to a stop.
  void ResetPath();

  /// Top speed, units per second; 0 makes it stop (at its acceleration) and keep its path.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  /// Units per second squared.
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float a) { acceleration_ = a < 0 ? 0 : a; }
  /// Turning speed of the Transform towards the velocity, degrees per second.
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degrees) { angularSpeed_ = degrees < 0 ? 0 : degrees; }
  /// The agent brakes once this close to the end of its path (world units).
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d < 0 ? 0 : d; }
  /// Stops the agent (at its acceleration) without dropping its path; false resumes it.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  /// Body size used to keep agents apart and away from walls; keep it equal to the radius the mesh
  /// was baked for (NavMeshSettings, default 0.4 and 1.8 too). Radius is capped by the crowd at 1.
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0.05f ? 0.05f : r; }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h < 0.05f ? 0.05f : h; }
  /// Height of the object's origin above the mesh surface.
  float BaseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  /// Obstacle avoidance quality, 0 (cheapest) to 3 (best). Default 1.
  int AvoidanceQuality() const { return avoidance_; }
  void SetAvoidanceQuality(int q) { avoidance_ = q < 0 ? 0 : q > 3 ? 3 : q; }
  /// Whether the agent turns its Transform (default true).
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  /// Puts the agent (and its object) at the mesh point nearest to `position` and drops its path.
  /// False when it is disabled or no mesh point is near.
  bool Warp(Vec3 position);

  /// Distance along the path to its end (world units): 0 without a destination; while the path
  /// is pending, the straight-line distance to the destination.
  float RemainingDistance() const;
  /// True from SetDestination until the crowd has planned the path (DetourCrowd plans a few paths
  /// each frame; others wait in its queue).
  bool PathPending() const;
  /// True while the agent follows a planned path (full or up to the nearest reachable point).
  bool HasPath() const;
  /// True when the planned path ends short of the destination (it cannot be reached).
  bool PathPartial() const;
  /// Current velocity, units per second.
  Vec3 Velocity() const;
  /// False while disabled, without a mesh, or too far from it to be placed.
  bool IsOnNavMesh() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  bool stopped_ = false;
  float radius_ = 0.4f;
  float height_ = 1.8f;
  float baseOffset_ = 0;
  int avoidance_ = 1;
  bool updateRotation_ = true;

  NavWorld* world_ = nullptr;
  int listSlot_ = -1;  // index in the world's list of agents
  int slot_ = -1;      // crowd agent, -1 while not in the crowd
  bool hasDestination_ = false;
  bool requestPending_ = false;  // set by SetDestination, handed to the crowd at the next frame
  bool braking_ = false;         // within the stopping distance
  Vec3 requested_{0.0f};
  // The mesh polygon SetDestination found `requested_` on (at snap distance `requestedSnap_`),
  // handed on so the crowd need not look it up again; 0 for a request from anywhere else, and
  // cleared when the world's mesh changes.
  std::uint64_t requestedPoly_ = 0;
  float requestedSnap_ = 0;
  Vec3 destination_{0.0f};
  Vec3 lastWritten_{0.0f};                   // mesh position last written to the Transform
  std::optional<nav::AgentParams> applied_;  // last handed to the crowd; none: hand them over
};

}  // namespace engine
