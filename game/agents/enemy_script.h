#pragma once
// One enemy of an enemy area: walks its own order of the area's patrol points over the navigation
// mesh and, when a chaser's or a free runner's body touches its volume, stops, turns to it and
// attacks for a second. The harm itself comes from its volume's "Hit" tag, which the victims react to.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/rules/route_rules.h"

namespace engine {
class Animator;
class Collider;
class NavAgent;
class Object;
}  // namespace engine

namespace game {

class EnemyScript : public engine::Component {
 public:
  /// Seconds an attack holds the enemy before it patrols again.
  static constexpr float kAttackSeconds = 1.0f;

  // Looked up on its own object when created (Awake); a template may set them earlier.
  engine::Handle<engine::Animator> ThisAnimator;
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  int CurrRoutePoint = 0;                         ///< index of the patrol point walked to
  std::vector<engine::Vec3> RoutePointPositions;  ///< this enemy's own order of the area's points
  int TotalRoutePoints = 0;
  bool Engaged = false;      ///< attacking: the patrol is suspended
  float NormalSpeed = 3.0f;  ///< patrol speed, units/s
  bool GamePaused = false;   ///< paused, or switched off at the end of the match

  /// The area hands over this enemy's order of the patrol points.
  void AssignRoute(std::vector<engine::Vec3> NewRoute);
  /// Starts the patrol (once; a second call does nothing).
  void StartTheGame();
  /// True: idle, no attacks. False: patrols again.
  void SetGameStatus(bool PauseTheGame);

  void SetIdleAnim();
  void SetMoveAnim();
  void SetAttackAnim(const engine::Object& Target);
  void ResetAnimTriggers();
  /// `patrolled`: it walked the route over the last `seconds` (no attack, no pause).
  void SetNextRoutePoint(bool patrolled, float seconds);

  /// The patrol has started (StartTheGame was called).
  bool Started() const { return started_; }

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine DoWork();
  // The end of an attack: patrols again only in a running, unpaused match (else it would run off
  // during a pause or after the end, or before the start).
  void AttackOver();
  bool HasPatrol() const { return TotalRoutePoints > 0; }

  bool started_ = false;
  RouteStall routeStall_;
};

}  // namespace game
