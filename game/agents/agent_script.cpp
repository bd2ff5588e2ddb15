/*
 * Keeps one agent's condition in a set of flags and turns changes of them into an animation
 * trigger and a speed. Two routines started by StartTheGame run side by side: one steps stamina
 * and sets the tired and rest flags, the other counts points and pays them to the score board once
 * GameOver is set. Contacts with gifts, hazards and pushes reach the same flags through
 * OnTriggerEnter, so flags are set first and SetMoveAnim or SetIdleAnim is called after. GameOver
 * starts out true and, together with GamePaused, holds back contacts and the stamina step.
 */
#include "game/agents/agent_script.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/show_for.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/camera/main_cam_script.h"
#include "game/progress/score_board_menu.h"
#include "game/rules/boost_countdown.h"
#include "game/rules/condition_rules.h"
#include "game/rules/contact_rules.h"

namespace game {

void AgentScript::AssignNameAndRoute(int NewSeq, std::string NewName, std::vector<engine::Vec3> NewRoute) {
  ThisAgentSeq = NewSeq;
  if (engine::TextMesh* plate = ThisAgentName.Get()) plate->SetText(NewName);
  GetObject().SetName(std::move(NewName));
  RoutePointPositions = std::move(NewRoute);
}

void AgentScript::Awake() {
  CurrStamina = FullStamina;
  // Both rates follow from the step interval: with the default ReactTime of 2.0 an agent loses 2
  // per step while moving and gains 4 while standing, about 1 and 2 per second. A fraction is
  // dropped, so 2.5 also gives 2.
  StaminaDecreaseSpeed = static_cast<int>(ReactTime);
  StaminaIncreaseSpeed = 2 * StaminaDecreaseSpeed;
  RestThreshold = AgentsRestThreshold[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(AgentsRestThreshold.size())))];
  if (!NewAnimatorController.empty())
    if (engine::Animator* animator = ThisAnimator.Get())
      animator->SetController(NewAnimatorController[static_cast<std::size_t>(
          engine::Random::Range(0, static_cast<int>(NewAnimatorController.size())))]);
}

void AgentScript::Start() {
  if (!MainCam)
    if (MainCamScript* cam = MainCamScript::MainCameraScript.Get()) MainCam = cam->GetObject();
  ScoreBoardScript = ScoreBoardMenu::ScoreBoardScript;
  if (GetObject().CompareTag("Chaser"))
    ThisIsAChaser = true;
  else if (GetObject().CompareTag("Runner"))
    ThisIsAChaser = false;
}

float AgentScript::SpeedSetting() const {
  const engine::NavAgent* agent = ThisAgent.Get();
  return agent ? agent->Speed() : 0.0f;
}

void AgentScript::GoTo(engine::Vec3 target) {
  engine::NavAgent* agent = ThisAgent.Get();
  if (!agent) return;
  // goal_ changes only when the path-finding agent accepts the target, so a refused point is tried
  // again on the next call. HasDestination is asked too, because an equal goal_ says nothing once
  // the agent has no destination any more.
  if (agent->HasDestination() && target == goal_) return;
  if (agent->SetDestination(target)) goal_ = target;
}

void AgentScript::StartTheGame() {
  if (!GameOver) return;  // once per match: a second start would double every routine
  // Must be cleared before the routines start: otherwise StaminaFunction would leave its loop at
  // once and CountLocalRewards would pay out instead of counting.
  GameOver = false;
  StartRoutine(StaminaFunction());
  StartRoutine(CountLocalRewards());
  if (ThisIsAChaser) {
    NormalSpeed = kChaserSpeed;
    if (AgentChaser* chaser = GetObject().GetComponent<AgentChaser>()) chaser->StartTheGame();
  } else {
    NormalSpeed = kRunnerSpeed;
    if (AgentRunner* runner = GetObject().GetComponent<AgentRunner>()) runner->StartTheGame();
  }
  TakeOverlapsAsEntered();
}

void AgentScript::TakeOverlapsAsEntered() {
  // Enters were ignored before the start (and during a pause): what the agent already touches or
  // detects counts as met now, once, instead of its stays acting on a contact never taken in.
  engine::PhysicsWorld::Of(GetScene()).ReenterContacts(GetObject());
}

void AgentScript::SetGameStatus(bool PauseTheGame) {
  GamePaused = PauseTheGame;
  // Before the start nothing moves, after the end the final pose stays; a rest or a capture goes on
  // after the pause, standing.
  if (!GameOver) {
    if (PauseTheGame || Resting || Captured)
      SetIdleAnim();
    else
      SetMoveAnim();
  }
  // A role swap in progress leaves two role components for the rest of the frame: tell both.
  std::vector<AgentChaser*> chasers;
  GetObject().GetComponents(chasers);
  for (AgentChaser* c : chasers) c->GamePaused = PauseTheGame;
  std::vector<AgentRunner*> runners;
  GetObject().GetComponents(runners);
  for (AgentRunner* r : runners) r->GamePaused = PauseTheGame;
  if (!PauseTheGame && !GameOver) TakeOverlapsAsEntered();
}

void AgentScript::FinishTheGame(bool WonTheGame) {
  // Set first, this ends the routines at their next wake: the stamina loop stops, and
  // CountLocalRewards adds its points to the board up to about a second after this call.
  GameOver = true;
  std::vector<AgentChaser*> chasers;
  GetObject().GetComponents(chasers);
  for (AgentChaser* c : chasers) c->GameIsOver = true;
  std::vector<AgentRunner*> runners;
  GetObject().GetComponents(runners);
  for (AgentRunner* r : runners) r->GameIsOver = true;
  SetSpeed(0);
  // A hit or boost under way may still finish later; its closing steps test GameOver and so leave
  // the end animation alone.
  Tired = Hitted = Captured = Engaged = Boosted = false;
  if (engine::Animator* animator = ThisAnimator.Get())
    animator->Play(WonTheGame ? "Base Layer.Win" : "Base Layer.Loose");
}

void AgentScript::GotConverted() {
  GetObject().SetTag("Chaser");
  ThisIsAChaser = true;
  NormalSpeed = kChaserSpeed;
}

// --- animation and speed ---

void AgentScript::ResetAnimTriggers() {
  if (engine::Animator* animator = ThisAnimator.Get()) animator->ResetAllTriggers();
}

void AgentScript::SetTrigger(const char* trigger) {
  if (engine::Animator* animator = ThisAnimator.Get()) animator->SetTrigger(trigger);
}

void AgentScript::SetSpeed(float speed) {
  if (engine::NavAgent* agent = ThisAgent.Get()) agent->SetSpeed(speed);
}

void AgentScript::SetIdleAnim() {
  if (!ThisAnimator) return;
  wakePending_ = false;
  ResetAnimTriggers();
  SetSpeed(0);
  SetTrigger(Captured ? "GoToCaught" : Hitted ? "GoToHitIdle" : Tired ? "GoToTiredIdle" : "GoToIdle");
}

// The first match wins, so an agent both hit and tired runs at HittedSpeed (1.0), not TiredSpeed
// (1.5). A boost counts only when no other flag is set, which is why GotBoosted clears Tired and
// Hitted before it asks for a move.
AgentScript::MoveChoice AgentScript::ChooseMove() const {
  if (Captured) return {"GoToCaught", 0};
  if (Hitted) return {"GoToHitRun", HittedSpeed};
  if (Tired) return {"GoToTiredRun", TiredSpeed};
  return {"GoToRun", Boosted ? MaxSpeed : NormalSpeed};
}

void AgentScript::SetMoveAnim() {
  if (!ThisAnimator) return;
  wakePending_ = false;
  ResetAnimTriggers();
  const MoveChoice move = ChooseMove();
  SetTrigger(move.trigger);
  SetSpeed(move.speed);
}

void AgentScript::TakeRest() {
  if (Resting) return;
  Resting = true;
  SetIdleAnim();
}

void AgentScript::RestOff(bool showAtOnce) {
  if (!Resting) return;
  Resting = false;
  if (showAtOnce || !ThisAnimator) {
    SetMoveAnim();
    return;
  }
  // The rest ends now (the speed says so); the figure keeps its rest pose until the role decides
  // to go on, so an agent woken and sent back to its rest over and over reads as resting.
  SetSpeed(ChooseMove().speed);
  wakePending_ = true;
}

void AgentScript::ShowPendingWake() {
  // An idle or move animation chosen since the wake has cleared wakePending_, so a stale wake
  // can't override it.
  if (wakePending_ && !GameOver && !GamePaused) SetMoveAnim();
}

// --- stamina ---

engine::Routine AgentScript::StaminaFunction() {
  while (!GameOver) {
    if (!Boosted && !GamePaused) {
      // Moving is judged by the speed setting, not by actual motion, so an agent held up on its
      // path still counts as moving. A boost or a pause freezes stamina.
      const StaminaTick tick =
          TickStamina(CurrStamina, FullStamina, SpeedSetting() > 0, Hitted, StaminaDecreaseSpeed,
                      StaminaIncreaseSpeed, TiredThreshold, RestThreshold);
      // NeedRest goes first because GotTired ends in RestTail, which reads it: an unengaged agent
      // that turns tired and needs rest in the same step stands down at once.
      if (tick.needRest) NeedRest = true;
      if (tick.tire) GotTired();
      if (tick.recover && Tired) TiredToNormal();
      if (tick.restOver) NeedRest = false;
      if (tick.restedUp && Resting) {
        Resting = false;
        SetMoveAnim();
      }
      CurrStamina = tick.stamina;
      SetBarFill(StaminaBarT, FullStamina > 0 ? static_cast<float>(CurrStamina) / FullStamina : 0.0f);
    }
    co_await engine::Wait(ReactTime);
  }
}

// Shared ending of both tired changes. An engaged agent keeps running but takes the trigger and
// speed of its new flags; otherwise it stops only if a rest is due and not already under way.
void AgentScript::RestTail() {
  if (Captured) return;
  if (Engaged) {
    SetMoveAnim();
  } else if (NeedRest && !Resting) {
    Resting = true;
    SetIdleAnim();
  }
}

void AgentScript::GotTired() {
  if (Tired) return;
  Tired = true;
  ShowObject(TiredEffectObj, true);
  RestTail();
}

void AgentScript::TiredToNormal() {
  if (!Tired) return;
  Tired = false;
  ShowObject(TiredEffectObj, false);
  RestTail();
}

void AgentScript::MakeStaminaFull() {
  CurrStamina = FullStamina;
  SetBarFill(StaminaBarT, 1.0f);
}

// --- points ---

engine::Routine AgentScript::CountLocalRewards() {
  for (;;) {
    if (GameOver) {
      if (ScoreBoardMenu* board = ScoreBoardScript.Get(); board && ThisAgentSeq >= 0) {
        // A list shorter than the seats would lose these points: it grows instead.
        auto& scores = board->AllPlayersScore;
        const auto seat = static_cast<std::size_t>(ThisAgentSeq);
        if (seat >= scores.size()) scores.resize(seat + 1, 0);
        scores[seat] += PlayTimeReward + OtherLocalRewards;
      }
      co_return;
    }
    // The first count falls before any wait; ten counts give a runner 20 points and a chaser 10.
    // The role is read each time, so a converted runner earns the chaser's rate from the next
    // count on.
    if (!GamePaused) PlayTimeReward += ThisIsAChaser ? 1 : 2;
    co_await engine::Wait(1.0f);
  }
}

// --- pick-ups and hazards ---

void AgentScript::OnTriggerEnter(engine::Collider& other) {
  if (GameOver || GamePaused) return;
  engine::Object& o = other.GetObject();
  // A gift switched off by someone earlier in this step counts for nobody else.
  if (!o.ActiveInHierarchy()) return;
  const Contact contact = ContactFor(o.Tag(), true);
  if (IsGift(contact)) o.SetActive(false);
  switch (contact) {
    case Contact::Hit:
      StartRoutine(GotHit());
      break;
    case Contact::Push:
      StartRoutine(SetRigidbodyAndCollider());
      break;
    case Contact::Coins:
      ShowEffect(AddCoinsEffectObj, kEffectSeconds);
      OtherLocalRewards += kCoinsPickUpPoints;
      break;
    case Contact::Refresher:
      GotRefreshed();
      break;
    case Contact::Booster:
      GotBoosted();
      break;
    case Contact::None:
      break;
  }
}

void AgentScript::GotBoosted() {
  Boosted = true;
  TiredToNormal();
  Hitted = false;
  if (engine::Animator* animator = ThisAnimator.Get()) animator->speed = kBoostedAnimSpeed;
  ShowBoostLook(true);
  SetMoveAnim();
  StartRoutine(BoostCountdown(*this, false));
}

void AgentScript::FinishBoostEffect() {
  if (engine::Animator* animator = ThisAnimator.Get()) animator->speed = 1.0f;
  Boosted = false;
  ShowBoostLook(false);
  if (!GameOver) SetMoveAnim();
}

void AgentScript::GotRefreshed() {
  ShowEffect(RefreshEffectObj, kEffectSeconds);
  MakeStaminaFull();
  TiredToNormal();
  Hitted = false;
  // Cleared after TiredToNormal, which may have started a rest because NeedRest was still set;
  // SetMoveAnim then gets the agent running again.
  NeedRest = false;
  Resting = false;
  if (!GameOver) SetMoveAnim();
}

engine::Routine AgentScript::GotHit() {
  if (!HitStarts(Flags(), false)) co_return;  // a captured runner can be hit too
  Boosted = false;
  // The earlier conditions are cleared before Hitted is set, and the move is chosen last, so the
  // agent slows to HittedSpeed even out of a boost.
  TiredToNormal();
  Hitted = true;
  ShowObject(HitEffectObj, true);
  StartRoutine(SetRigidbodyAndCollider());
  SetMoveAnim();
  int HitEffectTime = kHitSteps;
  while (HitGoesOn(HitEffectTime, Hitted)) {
    HitEffectTime = StepHit(HitEffectTime, GamePaused);
    co_await engine::Wait(kHitStep);
  }
  Hitted = false;
  ShowObject(HitEffectObj, false);
  if (!GameOver) SetMoveAnim();
}

engine::Routine AgentScript::SetRigidbodyAndCollider() {
  // Physical while any push lasts: an earlier push ending must not cut a later one short.
  ++pushes_;
  // A solid, non-kinematic body can be shoved by the physics; once the last push is over the agent
  // goes back to being a kinematic trigger.
  if (engine::Collider* body = ThisAgentColl.Get()) body->SetTrigger(false);
  if (engine::Rigidbody* rb = ThisAgentRB.Get()) rb->SetKinematic(false);
  co_await engine::Wait(kPushSeconds);
  // With pushes at 0 s and 0.4 s, the first wakes at 1.0 s, finds one still counted and leaves;
  // the second restores the body at 1.4 s.
  if (--pushes_ > 0) co_return;
  if (engine::Collider* body = ThisAgentColl.Get()) body->SetTrigger(true);
  if (engine::Rigidbody* rb = ThisAgentRB.Get()) {
    rb->SetVelocity(engine::Vec3{0.0f});
    rb->SetAngularVelocity(engine::Vec3{0.0f});
    rb->SetKinematic(true);
  }
}

// --- effects ---

void AgentScript::ShowEffect(const engine::Handle<engine::Object>& effect, float seconds) {
  if (!effect) return;
  StartRoutine(engine::ShowForSeconds(effect, seconds));
}

}  // namespace game
