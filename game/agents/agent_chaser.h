#pragma once
// The role of a computer-controlled chaser: patrols the agent's route, chases the runner whose
// detection volume it met last, and books a catch when it touches a free runner's body. What the
// catch does to the runner is the runner's business. Stamina, rests, speeds and the match's start,
// pause and end come from the agent's AgentScript.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/rules/route_rules.h"

namespace engine {
class Animator;
class NavAgent;
class Collider;
}  // namespace engine

namespace game {

class AgentScript;

class AgentChaser : public engine::Component {
 public:
  /// Starts the decision loop (once; a second call does nothing).
  void StartTheGame();
  /// True while the decision loop runs.
  bool LoopRunning() const { return IsRunning(loop_); }

  engine::Handle<AgentScript> MainScript;  ///< the agent's shared part, on the same object
  engine::Handle<engine::Animator> ThisAnimator;
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  int CurrRoutePoint = 0;
  int TotalRoutePoints = 0;                   ///< of MainScript's route
  bool Engaged = false;                       ///< chasing; mirrored into MainScript.Engaged
  engine::Handle<engine::Object> CurrTarget;  ///< the detection volume last detected
  float ReactTime = 1.0f;                     ///< loop interval, seconds: 0.5 while chasing
  bool GotConverted = false;                  ///< set by a runner that turned chaser
  bool GameIsOver = false;
  bool GamePaused = false;
  int RewardCoins = 50;  ///< points per catch

  static constexpr float kPatrolInterval = 1.0f;
  static constexpr float kChaseInterval = 0.5f;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine DoWork();
  /// `patrolled`: the loop walked the route over the last `seconds` (not chasing, not resting).
  void SetNextRoutePoint(bool patrolled, float seconds);
  void RunnerCaught();
  void SetEngaged(bool engaged);
  bool Reacts() const;

  engine::RoutineId loop_ = 0;
  RouteStall routeStall_;
};

}  // namespace game
