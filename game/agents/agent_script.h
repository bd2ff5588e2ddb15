#pragma once
// The part every computer-controlled agent shares: its seat, name and route, its stamina and rest
// cycle, pick-ups, hits, pushes and boosts, the animation and speed rules, its points, and its
// answers to the match start, pause and end. The role (AgentChaser or AgentRunner) is a sibling
// component on the same object.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/base/character_parts.h"
#include "game/rules/condition_rules.h"

namespace engine {
class Animator;
class AnimatorController;
class NavAgent;
class Rigidbody;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class ScoreBoardMenu;

/// The character parts (plate bars, effects) come from CharacterParts, wired by the template.
class AgentScript : public engine::Component, public CharacterParts {
 public:
  /// Right after cloning: takes seat `NewSeq`, names the object and its name plate `NewName`, and
  /// keeps `NewRoute` as its own patrol route (the organizer hands each agent a fresh copy).
  void AssignNameAndRoute(int NewSeq, std::string NewName, std::vector<engine::Vec3> NewRoute);
  /// Once, when the match starts: stamina and points routines, then the role's decision loop.
  void StartTheGame();
  /// Every pause (true) and resume (false); handed to every role component present.
  void SetGameStatus(bool PauseTheGame);
  /// What this agent already touches or detects is told to it as entered at the next physics step.
  void TakeOverlapsAsEntered();
  /// Once, at the end: stops for good and plays "Base Layer.Win" or "Base Layer.Loose".
  void FinishTheGame(bool WonTheGame);
  /// A runner that turned chaser: tag "Chaser", chaser role, chaser speed.
  void GotConverted();

  /// Stands: speed 0 and the idle trigger the flags call for (nothing without a controller).
  void SetIdleAnim();
  /// Moves: the trigger and speed of the first flag that applies (nothing without a controller).
  void SetMoveAnim();
  void TakeRest();
  /// Ends a rest at once. With `showAtOnce` false the run is shown only at ShowPendingWake, and not
  /// at all if another animation is chosen first (the speed changes at once either way).
  void RestOff(bool showAtOnce = true);
  /// The role's decision step goes on after a wake from RestOff(false): the run shows now.
  void ShowPendingWake();
  /// Shows `effect` for `seconds`, on this object: the display outlives a role that is swapped.
  void ShowEffect(const engine::Handle<engine::Object>& effect, float seconds);
  /// Heads for `target` (world). Asking again for the point already headed for plans no new path:
  /// the role loops repeat their choice many times a second.
  void GoTo(engine::Vec3 target);
  /// The boost is over: its look ends and the agent runs on as its flags say.
  void FinishBoostEffect();
  /// The speed setting (the path-finding agent's speed), 0 without one.
  float SpeedSetting() const;

  int ThisAgentSeq = 0;                           ///< seat: index into names and scores
  std::vector<engine::Vec3> RoutePointPositions;  ///< this agent's patrol route
  int PlayTimeReward = 0;
  int OtherLocalRewards = 0;
  bool ThisIsAChaser = false;
  engine::Handle<ScoreBoardMenu> ScoreBoardScript;  ///< taken on the first frame
  engine::Handle<engine::Object> MainCam;           ///< taken on the first frame

  // Wired by the template.
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  engine::Handle<engine::Rigidbody> ThisAgentRB;
  engine::Handle<engine::Collider> ThisAgentColl;
  engine::Handle<engine::Animator> ThisAnimator;
  /// One is put into ThisAnimator at random when the agent is created.
  std::vector<std::shared_ptr<const engine::AnimatorController>> NewAnimatorController;
  int BoostDuration = 10;  ///< seconds
  engine::Handle<engine::TextMesh> ThisAgentName;
  int FullStamina = 100;
  int CurrStamina = 100;
  int StaminaDecreaseSpeed = 0;  ///< per stamina step while moving
  int StaminaIncreaseSpeed = 0;  ///< per stamina step while standing
  std::array<int, 7> AgentsRestThreshold{30, 35, 40, 45, 50, 55, 60};
  int RestThreshold = 0;
  int TiredThreshold = 10;
  float NormalSpeed = 0;  ///< units/s; set at the match start
  float TiredSpeed = 1.5f;
  float HittedSpeed = 1.0f;
  float MaxSpeed = 4.0f;
  bool Tired = false;
  bool Hitted = false;
  bool Boosted = false;
  bool NeedRest = false;
  bool Resting = false;
  bool Captured = false;
  bool Engaged = false;
  float ReactTime = 2.0f;  ///< seconds: interval of the stamina step
  bool GameOver = true;
  bool GamePaused = false;

  /// Normal running speeds of the two roles, units/s.
  static constexpr float kChaserSpeed = 3.0f;
  static constexpr float kRunnerSpeed = 3.2f;
  /// How long a push keeps the body physical, seconds.
  static constexpr float kPushSeconds = 1.0f;
  /// How long the coins and refresher effects show, seconds.
  static constexpr float kEffectSeconds = 2.0f;

  /// The flags as the condition rules read them.
  ConditionFlags Flags() const { return {Captured, Hitted, Tired, Boosted}; }

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine StaminaFunction();
  engine::Routine CountLocalRewards();
  /// A booster taken: the boost begins and its countdown runs.
  void GotBoosted();
  engine::Routine GotHit();
  engine::Routine SetRigidbodyAndCollider();
  void GotTired();
  void TiredToNormal();
  void RestTail();
  void GotRefreshed();
  void MakeStaminaFull();
  void ResetAnimTriggers();
  struct MoveChoice {
    const char* trigger;
    float speed;
  };
  /// The trigger and speed of the first flag that applies (SetMoveAnim's choice).
  MoveChoice ChooseMove() const;
  void SetTrigger(const char* trigger);
  void SetSpeed(float speed);

  int pushes_ = 0;            // push routines running; the body is physical while any is
  bool wakePending_ = false;  // woken by RestOff(false), still in the rest pose
  engine::Vec3 goal_{0.0f};   // last point asked for by GoTo
};

/// Shows or hides an optional scene object.
// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
inline constexpr auto& ShowObject = engine::SetActiveIfLive;

}  // namespace game
