#include "game/agents/agent_runner.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/platform/persistence.h"
#include "engine/render/renderer.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_script.h"
#include "game/agents/visibility_markers.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/organizer_calls.h"
#include "game/base/pref_keys.h"
#include "game/rules/route_rules.h"

namespace game {

void AgentRunner::Awake() {
  engine::Object& self = GetObject();
  if (!MainScript) MainScript = self.GetComponent<AgentScript>();
  if (!ThisAgent) ThisAgent = self.GetComponent<engine::NavAgent>();
  if (!ThisAnimator) ThisAnimator = self.GetComponent<engine::Animator>();
  if (!ThisTransform) ThisTransform = self;
  // Room for the chasers a detection box holds at once, made with the runner rather than in play.
  AllTargets.reserve(kTargetsReserved);
  self.SetTag("Runner");
  if (AgentScript* main = MainScript.Get()) main->ThisIsAChaser = false;
}

void AgentRunner::Start() {
  if (engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine()))
    GameMode = ReadGameMode(storage->GetPrefs());
  if (GameMode.empty()) GameMode = std::string(kNormalChaser);
  LevOrgScript = OrganizerCalls::Live;
  if (IfAgentVisible* marker = ItsVisibityScript.Get()) marker->AssignArrow(GameMode == kNormalChaser);
  // The route is the shared part's, read there: a role swap copies nothing.
  const AgentScript* main = MainScript.Get();
  TotalRoutePoints = main ? static_cast<int>(main->RoutePointPositions.size()) : 0;
}

void AgentRunner::AssignFlagSubPoints(std::span<const engine::Vec3> NewFlagSubPointsPos) {
  FlagSubmitPointsPos.assign(NewFlagSubPointsPos.begin(), NewFlagSubPointsPos.end());
  TotalFlagSubmitPoints = static_cast<int>(FlagSubmitPointsPos.size());
}

engine::Vec3 AgentRunner::NearestFlagSubmitPoint() const {
  const engine::Vec3 at = GetTransform().Position();
  engine::Vec3 best = at;
  float bestDistance = 0;
  for (std::size_t i = 0; i < FlagSubmitPointsPos.size(); ++i) {
    const float d = glm::length(FlagSubmitPointsPos[i] - at);
    if (i == 0 || d < bestDistance) {
      best = FlagSubmitPointsPos[i];
      bestDistance = d;
    }
  }
  return best;
}

engine::Vec3 AgentRunner::RunTowards() const {
  const engine::Vec3 at = GetTransform().Position();
  engine::Vec3 sum{0.0f};
  for (const engine::Handle<engine::Object>& target : AllTargets) {
    const engine::Object* chaser = target.Get();
    if (!chaser) continue;
    const engine::Vec3 away = at - chaser->GetTransform().Position();
    const float length = glm::length(away);
    if (length > 0) sum += away / length;
  }
  engine::Vec3 destination = at + sum * RunAwayDist;
  destination.y = 0;
  return destination;
}

void AgentRunner::StartTheGame() {
  if (IsRunning(loop_)) return;
  loop_ = StartRoutine(DoWork());
}

void AgentRunner::SetEngaged(bool engaged) {
  Engaged = engaged;
  if (AgentScript* main = MainScript.Get()) main->Engaged = engaged;
}

void AgentRunner::SetCaptured(bool captured) {
  Captured = captured;
  if (AgentScript* main = MainScript.Get()) main->Captured = captured;
}

void AgentRunner::Counters(int runners, int display) {
  if (!LevOrgScript) LevOrgScript = OrganizerCalls::Live;
  OrganizerCalls* org = LevOrgScript.Get();
  if (!org) return;
  if (runners != 0) org->RunnersCounter(runners);
  if (display != 0) org->DisplayCounter(display);
}

engine::Routine AgentRunner::DoWork() {
  if (AgentScript* main = MainScript.Get()) main->SetMoveAnim();
  while (!GameIsOver) {
    AgentScript* main = MainScript.Get();
    if (!main) co_return;
    bool patrolled = false;  // walked the route over the coming wait
    if (!Captured && !GamePaused) {
      if (Engaged) {
        main->GoTo(RunTowards());
      } else if (CarryingFlag) {
        main->GoTo(NearestFlagSubmitPoint());
      } else if (engine::Object* rescue = RunnerToRescue.Get()) {
        main->GoTo(rescue->GetTransform().Position());
      } else if (!main->NeedRest || main->Resting || TouchingBoundary) {
        // During a rest too: the speed setting 0 keeps the agent in place.
        if (TotalRoutePoints > 0) {
          main->GoTo(main->RoutePointPositions[static_cast<std::size_t>(CurrRoutePoint)]);
          patrolled = !main->Resting;
        }
      } else {
        main->TakeRest();
      }
    }
    co_await engine::Wait(kLoopInterval);
    if (!Captured && !Engaged && !CarryingFlag && !GamePaused) {
      // The captured runner was freed meanwhile: the rescue is off.
      if (RunnerToRescue && !RunnerToRescue->CompareTag("CaptureDetected")) RunnerToRescue.Reset();
      if (!RunnerToRescue) SetNextRoutePoint(patrolled);
    }
  }
}

void AgentRunner::SetNextRoutePoint(bool patrolled) {
  if (const engine::NavAgent* agent = ThisAgent.Get())
    CurrRoutePoint = StepPatrol(routeStall_, CurrRoutePoint, TotalRoutePoints, patrolled, kLoopInterval,
                                agent->Speed(), agent->PathPending(), agent->RemainingDistance());
}

bool AgentRunner::Reacts() const {
  // Deeds count only in a running match (the counters are frozen outside it), and not at all once
  // this runner has turned chaser: a second chaser touching it in the same step converts nobody.
  const AgentScript* main = MainScript.Get();
  return main && !main->GameOver && !GameIsOver && !GamePaused && !converting_;
}

void AgentRunner::OnTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.GetObject();
  const std::string& tag = o.Tag();
  // Where the runner stands is a fact, not a deed: counted in every state, so enters and leaves
  // always pair up, also across the start, a pause or a capture.
  if (tag == "Boundary") {
    ++boundaries_;
    TouchingBoundary = true;
  }
  if (!Reacts()) return;

  if (tag == "ChaserDetected") {
    if (TotalRoutePoints > 0) CurrRoutePoint = (CurrRoutePoint + 1) % TotalRoutePoints;
    MainScript->RestOff();
    AllTargets.emplace_back(o);
    SetEngaged(true);
  }

  if (Captured) {
    if (tag == "Runner") Captured = false;  // the capture routine completes the release
    return;
  }
  if (tag == "Chaser") {
    if (NormalMode()) {
      ConvertIntoChaser();
      return;
    }
    StartRoutine(GotCaptured());
  } else if (tag == "Captured") {
    RunnerRescued();
  } else if (tag == "CaptureDetected") {
    RunnerToRescue = o;
  }

  // Only a free runner takes flags and secures areas (not one shoved onto them while captured, nor
  // one whose release is still under way).
  TakeGoal(GameMode, o, !Captured && !capturing_);
}

void AgentRunner::OnTriggerStay(engine::Collider& other) {
  if (!Reacts()) return;
  engine::Object& o = other.GetObject();
  if (o.CompareTag("ChaserDetected")) {
    // A volume met while it was not taken in (the capture emptied the list, and the runner was
    // freed inside it) is fled from all the same: with an empty list the flight leads nowhere.
    const auto listed = std::find_if(AllTargets.begin(), AllTargets.end(),
                                     [&](const engine::Handle<engine::Object>& h) { return h.Get() == &o; });
    if (listed == AllTargets.end()) AllTargets.emplace_back(o);
    SetEngaged(!TouchingBoundary);
  } else {
    StayOnGoal(GameMode, o, !Captured && !capturing_);
  }
}

void AgentRunner::OnTriggerExit(engine::Collider& other) {
  engine::Object& o = other.GetObject();
  if (o.CompareTag("Boundary")) {
    boundaries_ = std::max(0, boundaries_ - 1);
    TouchingBoundary = boundaries_ > 0;
    return;
  }
  // A chaser leaving during a pause is still gone afterwards; only the end of the match freezes
  // the list.
  if (GameIsOver || converting_ || !o.CompareTag("ChaserDetected")) return;
  const auto it = std::find_if(AllTargets.begin(), AllTargets.end(),
                               [&](const engine::Handle<engine::Object>& h) { return h.Get() == &o; });
  if (it != AllTargets.end()) AllTargets.erase(it);
  if (AllTargets.empty()) SetEngaged(false);
}

void AgentRunner::ConvertIntoChaser() {
  converting_ = true;
  SetEngaged(false);
  AllTargets.clear();
  if (AgentChaserMat)
    for (const engine::Handle<engine::MeshRenderer>& part : ThisAgentRend)
      if (engine::MeshRenderer* r = part.Get()) r->SetMaterial(AgentChaserMat);
  AgentScript& main = *MainScript;
  // Shown by the shared part: this component is gone before the 3 s are over.
  main.ShowEffect(AgentChangeEffectObj, kEffectSeconds);
  if (IfAgentVisible* marker = ItsVisibityScript.Get()) marker->DontDetectMe();
  Counters(-1, +1);
  if (engine::Object* detection = DetectCollObj.Get()) {
    detection->SetTag("ChaserDetected");
    detection->SetLayer(engine::kLayerSeeker);  // as every chaser's: other chasers' volumes go
  }
  if (engine::BoxCollider* box = DetectColl.Get()) box->SetSize(kDetectionSize);
  AgentChaser& chaser = GetObject().AddComponent<AgentChaser>();
  chaser.MainScript = MainScript;
  chaser.GotConverted = true;
  engine::Destroy(*this);
}

engine::Routine AgentRunner::GotCaptured() {
  // One capture at a time, until its release is complete: a runner freed and touched again within
  // the release second is not counted off twice.
  if (Captured || capturing_) co_return;
  capturing_ = true;
  if (CarryingFlag) ReturnFlag();
  SetCaptured(true);
  // Frozen where it stands, it leaves the crowd: a captured body pressed into a corner would
  // otherwise wall in whoever stands behind it, and hold off its own rescuer.
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetEnabled(false);
  GetObject().SetTag("Captured");
  if (engine::Object* detection = DetectCollObj.Get()) detection->SetTag("CaptureDetected");
  SetEngaged(false);
  AllTargets.clear();
  RunnerToRescue.Reset();
  Counters(-1, 0);
  if (AgentScript* main = MainScript.Get()) main->Boosted = false;
  ShowObject(CaughtEffectObj, true);
  if (IfAgentVisible* marker = ItsVisibityScript.Get()) marker->GotCaptured();
  if (AgentScript* main = MainScript.Get()) main->SetIdleAnim();

  while (Captured) co_await engine::Wait(1.0f);

  SetCaptured(false);
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetEnabled(true);
  Counters(+1, 0);
  GetObject().SetTag("Runner");
  if (engine::Object* detection = DetectCollObj.Get()) detection->SetTag("RunnerDetected");
  ShowObject(CaughtEffectObj, false);
  capturing_ = false;
  if (GameIsOver) co_return;
  AgentScript* main = MainScript.Get();
  if (!main) co_return;
  main->ShowEffect(RefreshEffectObj, kEffectSeconds);
  if (IfAgentVisible* marker = ItsVisibityScript.Get()) marker->GotReleased();
  main->SetMoveAnim();
}

void AgentRunner::RunnerRescued() {
  MainScript->ShowEffect(AgentRescueEffectObj, kEffectSeconds);
  MainScript->OtherLocalRewards += RewardCoins;
  RunnerToRescue.Reset();
}

void AgentRunner::FlagSecured(IfFlagSubmissionVisible& FlagSubmitPointScript) {
  MainScript->ShowEffect(FlagOrAreaEffect, kEffectSeconds);
  SubmitFlag(FlagSubmitPointScript);
  MainScript->OtherLocalRewards += RewardCoins;
  Counters(0, +1);
}

void AgentRunner::AreaSecured(engine::Object& area) {
  // Claimed once while it stands, by the runner that counts it.
  IfAreaVisible* marker = area.GetComponent<IfAreaVisible>();
  if (!marker || !marker->SecureOnce()) return;
  MainScript->ShowEffect(FlagOrAreaEffect, kEffectSeconds);
  Counters(0, +1);
  MainScript->OtherLocalRewards += RewardCoins;
}

}  // namespace game
