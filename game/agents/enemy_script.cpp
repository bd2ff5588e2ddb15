#include "game/agents/enemy_script.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/rules/route_rules.h"

namespace game {

namespace {
constexpr float kPatrolWake = 0.5f;     // seconds between two looks at the patrol
constexpr float kArrivedWithin = 1.0f;  // units: close enough to take the next point
}  // namespace

void EnemyScript::Awake() {
  engine::Object& o = GetObject();
  if (!ThisAnimator) ThisAnimator = o.GetComponentInChildren<engine::Animator>();
  if (!ThisAgent) ThisAgent = o.GetComponent<engine::NavAgent>();
  if (!ThisTransform) ThisTransform = o;
}

void EnemyScript::AssignRoute(std::vector<engine::Vec3> NewRoute) {
  RoutePointPositions = std::move(NewRoute);
  TotalRoutePoints = static_cast<int>(RoutePointPositions.size());
  CurrRoutePoint = 0;
}

void EnemyScript::StartTheGame() {
  if (started_) return;
  started_ = true;
  StartRoutine(DoWork());
}

void EnemyScript::SetGameStatus(bool PauseTheGame) {
  GamePaused = PauseTheGame;
  if (PauseTheGame)
    SetIdleAnim();
  else
    SetMoveAnim();
}

engine::Routine EnemyScript::DoWork() {
  SetMoveAnim();
  for (;;) {
    const bool patrolled = !GamePaused && !Engaged && HasPatrol();  // walks the route over the wait
    if (patrolled)
      if (engine::NavAgent* agent = ThisAgent.Get())
        agent->SetDestination(RoutePointPositions[static_cast<std::size_t>(CurrRoutePoint)]);
    co_await engine::Wait(kPatrolWake);
    if (!GamePaused && !Engaged) SetNextRoutePoint(patrolled, kPatrolWake);
  }
}

void EnemyScript::SetNextRoutePoint(bool patrolled, float seconds) {
  // An area without patrol points has nothing to walk to (and nothing to take the modulo of).
  if (!HasPatrol()) return;
  if (const engine::NavAgent* agent = ThisAgent.Get())
    CurrRoutePoint =
        StepPatrol(routeStall_, CurrRoutePoint, TotalRoutePoints, patrolled, seconds, agent->Speed(),
                   agent->PathPending(), agent->RemainingDistance(), kArrivedWithin);
}

void EnemyScript::OnTriggerEnter(engine::Collider& other) {
  if (GamePaused) return;
  const engine::Object& o = other.GetObject();
  // Captured runners are left alone.
  if (o.CompareTag("Runner") || o.CompareTag("Chaser")) SetAttackAnim(o);
}

void EnemyScript::SetAttackAnim(const engine::Object& Target) {
  engine::Animator* animator = ThisAnimator.Get();
  if (!animator) return;
  ResetAnimTriggers();
  Engaged = true;
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetSpeed(0);
  if (engine::Object* self = ThisTransform.Get()) {
    engine::Transform& t = self->GetTransform();
    engine::Vec3 at = Target.GetTransform().Position();
    at.y = t.Position().y;  // turn about the vertical only
    if (glm::length(at - t.Position()) > 1e-4f) t.LookAt(at);
  }
  animator->SetTrigger("GoToAttack");
  // A later attack within the second starts over but keeps this schedule: the patrol resumes one
  // second after the first of them.
  Invoke([this] { AttackOver(); }, kAttackSeconds);
}

void EnemyScript::AttackOver() {
  if (started_ && !GamePaused) SetMoveAnim();
  // Otherwise Engaged stays set: the resume (SetGameStatus(false)) or the start (DoWork) clears it.
}

void EnemyScript::SetMoveAnim() {
  engine::Animator* animator = ThisAnimator.Get();
  if (!animator) return;
  ResetAnimTriggers();
  Engaged = false;
  // With no patrol point there is nowhere to run: it stands idle.
  const bool run = HasPatrol();
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetSpeed(run ? NormalSpeed : 0.0f);
  animator->SetTrigger(run ? "GoToRun" : "GoToIdle");
}

void EnemyScript::SetIdleAnim() {
  engine::Animator* animator = ThisAnimator.Get();
  if (!animator) return;
  ResetAnimTriggers();
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetSpeed(0);
  animator->SetTrigger("GoToIdle");
}

void EnemyScript::ResetAnimTriggers() {
  if (engine::Animator* animator = ThisAnimator.Get()) animator->ResetAllTriggers();
}

}  // namespace game
