#pragma once
// The player's two role components, a sibling of PlayerScript on the player's object.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class PlayerChaser : public engine::Component {
 public:
  bool GamePaused = false;
  bool GameIsOver = false;
};

class PlayerRunner : public engine::Component {
 public:
  bool GamePaused = false;
  bool GameIsOver = false;
  bool Captured = false;
  /// Timed routine: counts the minutes survived for the achievements; started by the player's
  /// StartTheGame when the player is a runner.
  engine::Routine CheckSurvivalTimeAward() { co_return; }
  /// The detection volume's object; its tag is "RunnerDetected" while free. Wired by the template.
  engine::Handle<engine::Object> DetectCollObj;
};

}  // namespace game
