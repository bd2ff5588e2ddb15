#pragma once
// What the crowd is told of one agent: plain data, shared by NavAgent (the last set handed over)
// and the crowd (internal to engine/nav, no Detour types).

namespace engine::nav {

struct AgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;      // units per second
  float acceleration = 8.0f;  // units per second squared
  int avoidance = 1;          // obstacle avoidance quality 0 (low) .. 3 (high)
  float separationWeight = 2.0f;
  /// Obstacle avoidance and separation; off for the last stretch of a path and for an agent that
  /// stands. Avoidance keeps an agent a radius off every wall edge, so a destination snapped to the
  /// mesh border could never be reached and the agent would jitter there; both hold it off anyone
  /// standing at its destination.
  bool avoid = true;
  friend bool operator==(const AgentParams&, const AgentParams&) = default;
};

}  // namespace engine::nav
