#pragma once
// The role of a computer-controlled chaser: the fields the rest of the match reads and sets.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class AgentScript;

class AgentChaser : public engine::Component {
 public:
  engine::Handle<AgentScript> MainScript;  ///< the agent's shared part, on the same object
  bool GamePaused = false;
  bool GameIsOver = false;
  bool Engaged = false;
};

}  // namespace game
