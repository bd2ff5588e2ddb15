#pragma once
// The role of a computer-controlled runner: patrols the agent's route, flees from every chaser
// whose detection volume it meets, turns chaser when caught in the normal modes or is captured
// until a free runner touches it in the others, goes to free captured runners it notices, carries
// flags to the nearest submission point and secures areas it runs through. It reports captures,
// releases, conversions, flags and areas to the organizer's counters.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/agents/runner_goals.h"
#include "game/rules/route_rules.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
struct Material;
class MeshRenderer;
class NavAgent;
}  // namespace engine

namespace game {

class AgentScript;
class IfAgentVisible;
class IfFlagSubmissionVisible;
class OrganizerCalls;

class AgentRunner : public engine::Component, public RunnerGoals {
 public:
  /// "FlagCapture" set-up: where this runner may submit a flag (kept, with its count).
  void AssignFlagSubPoints(std::span<const engine::Vec3> NewFlagSubPointsPos);
  /// Of the submission positions, the nearest in a straight line (lowest index on a tie); the
  /// runner's own position when there is none.
  engine::Vec3 NearestFlagSubmitPoint() const;
  /// The flee destination: the runner's position plus RunAwayDist times the sum of the unit vectors
  /// from each chaser volume fled from, at height 0.
  engine::Vec3 RunTowards() const;
  /// Starts the decision loop (once).
  void StartTheGame();
  /// Tag tests of the game mode.
  bool NormalMode() const { return GameMode.rfind("Normal", 0) == 0; }

  std::string GameMode;                    ///< read from the preferences on the first frame
  engine::Handle<AgentScript> MainScript;  ///< the agent's shared part, on the same object
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  engine::Handle<engine::Animator> ThisAnimator;
  engine::Handle<engine::BoxCollider> DetectColl;
  engine::Handle<OrganizerCalls> LevOrgScript;  ///< taken on the first frame
  engine::Handle<IfAgentVisible> ItsVisibityScript;
  std::shared_ptr<engine::Material> AgentChaserMat;
  /// The body's renderers in the runner colour (the figure has several).
  std::vector<engine::Handle<engine::MeshRenderer>> ThisAgentRend;
  engine::Handle<engine::Object> DetectCollObj;
  engine::Handle<engine::Object> CaughtEffectObj;
  engine::Handle<engine::Object> AgentChangeEffectObj;
  engine::Handle<engine::Object> AgentRescueEffectObj;
  engine::Handle<engine::Object> RefreshEffectObj;
  engine::Handle<engine::Object> FlagOrAreaEffect;
  float RunAwayDist = 5.0f;  ///< flee distance per chaser, units
  std::vector<engine::Vec3> FlagSubmitPointsPos;
  int TotalFlagSubmitPoints = 0;
  int CurrRoutePoint = 0;
  int TotalRoutePoints = 0;  ///< of MainScript's route
  bool Engaged = false;      ///< fleeing; mirrored into MainScript.Engaged
  bool Captured = false;     ///< captured (a rescuer's touch clears only this; the capture routine both)
  engine::Handle<engine::Object> RunnerToRescue;  ///< a captured runner's detection volume
  bool GameIsOver = false;
  bool GamePaused = false;
  int RewardCoins = 50;  ///< points per rescue, flag or area
  bool TouchingBoundary = false;
  /// Detection volumes of the chasers fled from; one entry per enter, so it may repeat one.
  std::vector<engine::Handle<engine::Object>> AllTargets;
  static constexpr std::size_t kTargetsReserved = 16;

  static constexpr float kLoopInterval = 0.1f;
  static constexpr float kEffectSeconds = 3.0f;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine DoWork();
  engine::Routine GotCaptured();
  /// `patrolled`: the loop walked the route over the last step (no flight, rescue, flag or rest).
  void SetNextRoutePoint(bool patrolled);
  void ConvertIntoChaser();
  void RunnerRescued();
  void FlagSecured(IfFlagSubmissionVisible& FlagSubmitPointScript) override;
  void AreaSecured(engine::Object& area) override;
  void SetEngaged(bool engaged);
  void SetCaptured(bool captured);
  bool Reacts() const;
  void Counters(int runners, int display);

  engine::RoutineId loop_ = 0;
  RouteStall routeStall_;
  bool capturing_ = false;   // a capture routine runs, until its release is complete
  bool converting_ = false;  // turned chaser; this component is on its way out
  int boundaries_ = 0;       // boundary volumes touched (adjacent fences overlap at corners)
};

}  // namespace game
