#pragma once
// The role of a computer-controlled runner: its fields and the flag submission positions the
// organizer hands it.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class AgentScript;

class AgentRunner : public engine::Component {
 public:
  /// "FlagCapture" set-up: where this runner may submit a flag (kept, with its count).
  void AssignFlagSubPoints(std::span<const engine::Vec3> points) {
    FlagSubPoints.assign(points.begin(), points.end());
    TotalFlagSubPoints = static_cast<int>(FlagSubPoints.size());
  }

  engine::Handle<AgentScript> MainScript;  ///< the agent's shared part, on the same object
  std::vector<engine::Vec3> FlagSubPoints;
  int TotalFlagSubPoints = 0;
  bool GamePaused = false;
  bool GameIsOver = false;
  bool Engaged = false;
  bool Captured = false;
};

}  // namespace game
