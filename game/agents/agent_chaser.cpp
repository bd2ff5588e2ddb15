#include "game/agents/agent_chaser.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/agents/agent_script.h"
#include "game/rules/route_rules.h"

namespace game {

void AgentChaser::Awake() {
  engine::Object& self = GetObject();
  if (!MainScript) MainScript = self.GetComponent<AgentScript>();
  if (!ThisAnimator) ThisAnimator = self.GetComponent<engine::Animator>();
  if (!ThisAgent) ThisAgent = self.GetComponent<engine::NavAgent>();
  if (!ThisTransform) ThisTransform = self;
}

void AgentChaser::Start() {
  AgentScript* main = MainScript.Get();
  if (!main) return;
  // The route is the shared part's, read there: a role swap copies nothing.
  TotalRoutePoints = static_cast<int>(main->RoutePointPositions.size());
  if (GotConverted) {
    main->GotConverted();
    // The swap can fall in a pause or after the end: take the match's state, and loop only in a
    // match that is still on.
    GamePaused = main->GamePaused;
    GameIsOver = GameIsOver || main->GameOver;
    if (!GameIsOver) {
      StartTheGame();
      // The runner part ignored the runners its detection box already held.
      main->TakeOverlapsAsEntered();
    }
  }
}

void AgentChaser::StartTheGame() {
  if (IsRunning(loop_)) return;  // one loop per chaser
  loop_ = StartRoutine(DoWork());
}

void AgentChaser::SetEngaged(bool engaged) {
  Engaged = engaged;
  if (AgentScript* main = MainScript.Get()) main->Engaged = engaged;
}

engine::Routine AgentChaser::DoWork() {
  // Through the shared call, so the trigger and speed follow the agent's flags.
  if (AgentScript* main = MainScript.Get()) main->SetMoveAnim();
  while (!GameIsOver) {
    AgentScript* main = MainScript.Get();
    engine::NavAgent* agent = ThisAgent.Get();
    if (!main || !agent) co_return;
    bool patrolled = false;  // walked the route over the coming wait
    if (!GamePaused) {
      if (Engaged && CurrTarget) {
        main->ShowPendingWake();
        main->GoTo(CurrTarget->GetTransform().Position());
      } else if (main->NeedRest && !main->Resting) {
        main->TakeRest();
      } else if (TotalRoutePoints > 0) {
        main->ShowPendingWake();
        // During a rest too: the speed setting 0 keeps the agent in place.
        main->GoTo(main->RoutePointPositions[static_cast<std::size_t>(CurrRoutePoint)]);
        patrolled = !main->Resting;
      }
    }
    const float waited = ReactTime;
    co_await engine::Wait(ReactTime);
    if (!GamePaused) {
      // A target gone, captured or turned chaser no longer carries the tag: the chase ends.
      if (Engaged && (!CurrTarget || !CurrTarget->CompareTag("RunnerDetected"))) {
        SetEngaged(false);
        ReactTime = kPatrolInterval;
      }
      if (!Engaged) SetNextRoutePoint(patrolled, waited);
    }
  }
}

void AgentChaser::SetNextRoutePoint(bool patrolled, float seconds) {
  if (const engine::NavAgent* agent = ThisAgent.Get())
    CurrRoutePoint = StepPatrol(routeStall_, CurrRoutePoint, TotalRoutePoints, patrolled, seconds,
                                agent->Speed(), agent->PathPending(), agent->RemainingDistance());
}

bool AgentChaser::Reacts() const {
  // Contacts count only in a running match, and only once this chaser's loop runs (a converted
  // runner's chaser part waits for its first frame).
  const AgentScript* main = MainScript.Get();
  return main && !main->GameOver && !GameIsOver && !GamePaused && IsRunning(loop_);
}

void AgentChaser::OnTriggerEnter(engine::Collider& other) {
  if (!Reacts()) return;
  engine::Object& o = other.GetObject();
  if (o.CompareTag("RunnerDetected")) {
    // Runners coming and going at the edge of its reach wake a tired chaser again and again: the
    // run shows at its next decision, which starts the rest again if the runner has gone.
    MainScript->RestOff(false);
    ReactTime = kChaseInterval;
    CurrTarget = o;
    SetEngaged(true);
  } else if (o.CompareTag("Runner")) {
    RunnerCaught();
  }
}

void AgentChaser::RunnerCaught() {
  AgentScript& main = *MainScript;
  main.OtherLocalRewards += RewardCoins;
  SetEngaged(false);
  main.ShowEffect(main.AgentCatchEffectObj, 3.0f);
  ReactTime = kPatrolInterval;
}

void AgentChaser::OnTriggerExit(engine::Collider& other) {
  if (!Engaged || !CurrTarget || GamePaused) return;
  engine::Object& o = other.GetObject();
  if (o.CompareTag("RunnerDetected") && &o == CurrTarget.Get()) {
    SetEngaged(false);
    ReactTime = kPatrolInterval;
  }
}

}  // namespace game
