#pragma once
// The chaser player's role: marks the character a chaser, shows the runner pointers in
// "NormalChaser", and turns every new contact with a free runner into a catch (effect, points, the
// per-match count). The runner reacts to the same contact itself; nothing is told to it here.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class PlayerScript;

class PlayerChaser : public engine::Component {
 public:
  engine::Handle<PlayerScript> MainScript;  ///< the character's main component, same object
  std::string GameMode;                     ///< the "GameMode" preference, read on the first frame
  bool GameIsOver = false;                  ///< set by PlayerScript::FinishTheGame
  bool GamePaused = false;                  ///< copied by PlayerScript::SetGameStatus
  int ThisLevelRunnersCaught = 0;           ///< catches this match
  int RewardCoins = 50;                     ///< points per catch

  /// One catch: the catch effect for 3 s, the points and the count.
  void RunnerCaught();

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine DisableThisObject(engine::Handle<engine::Object> SelectedObject);
};

}  // namespace game
