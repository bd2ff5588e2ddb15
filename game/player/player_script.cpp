/*
 * Drives the player's character through a match. Each frame Update turns touches into a steering
 * finger and a heading, and each physics step FixedUpdate moves and turns the body from them. The
 * animation calls choose the speed from the condition flags, so a change of flags alters the
 * movement only once one of them runs again. GameOver and GamePaused gate both loops;
 * StartTheGame, SetGameStatus and FinishTheGame switch them, and the latter two pass the state on
 * to the role component.
 */
#include "game/player/player_script.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/organizer_calls.h"
#include "game/base/pref_keys.h"
#include "game/base/variable_holder.h"
#include "game/player/player_roles.h"
#include "game/player/steering.h"
#include "game/progress/save_load_data.h"
#include "game/progress/score_board_menu.h"

namespace game {

namespace {
constexpr float kButtonRayLength = 30.0f;  // the touch-button convention's ray, units

// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Show = engine::SetActiveIfLive;
}  // namespace

void PlayerScript::Awake() { ScoreBoardScript = ScoreBoardMenu::ScoreBoardScript; }

void PlayerScript::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  if (engine::TextMesh* name = PlayerNameText.Get())
    name->SetText(storage ? ReadPlayerName(storage->GetPrefs()) : std::string());

  LevOrgScript = OrganizerCalls::Live;
  VariableHolderScript = VariableHolder::VariableHolderScript;
  // With no holder these handles stay empty. The code using them tests for null, so the HUD parts
  // simply do nothing.
  if (const VariableHolder* h = VariableHolderScript.Get()) {
    MainCam = h->MainCam;
    ControlsCam = h->ControlsCam;
    BoostButtons = h->BoostButtons;
    LeftBoostButtColl = h->LeftBoostButtColl;
    LeftBoostButtAnim = h->LeftBoostButtAnim;
    RightBoostButtColl = h->RightBoostButtColl;
    RightBoostButtAnim = h->RightBoostButtAnim;
    TotalBoostersText1 = h->TotalBoostersLeftText;
    TotalBoostersText2 = h->TotalBoostersRightText;
    InstRefresherButt = h->InstRefresherButt;
    InstRefresherButtColl = h->InstRefresherButtColl;
    InstRefresherButtAnim = h->InstRefresherButtAnim;
    PlayerMoveRotColl = h->PlayerMoveRotColl;
    AchievementInfoBoard = h->AchievementInfoBoard;
    AchievementInfoText = h->AchievementInfoText;
    AchievementCoinsText = h->AchievementCoinsText;
    TouchToStartInfo = h->TouchToStartInfo;
    JoystickMainObjGO = h->JoystickMainObjGO;
    JoystickMainObjT = h->JoystickMainObjT;
    JoystickThumb = h->JoystickThumb;
  }

  // Values other than 0 and 1 keep the template's control type.
  const int control = storage ? ReadPlayerControl(storage->GetPrefs()) : 0;
  if (control == 0 || control == 1) UsingJoyStick = control == 1;
}

// --- steering ------------------------------------------------------------------------------------

void PlayerScript::Update() {
  if (GameOver || GamePaused) return;
  HandleTouches();
}

void PlayerScript::HandleTouches() {
  const engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  if (!input) return;
  // Every touch is read, so one finger can steer while another presses a boost or refresher
  // button.
  for (int i = 0; i < input->TouchCount(); ++i) {
    // A press below may end or pause the match (a button of another issue); stop reading then.
    if (GameOver || GamePaused) return;
    const engine::Touch touch = input->GetTouch(i);
    engine::Camera* cam = ControlsCam.Get();
    if (touch.phase == engine::TouchPhase::Began && cam) {
      engine::Collider* hit = engine::TouchButtons::Pick(*cam, touch.position, kButtonRayLength);
      // A hit is never null past this test, so a collider handle that is empty cannot match it by
      // accident.
      if (hit) {
        // There is no test for a finger already steering: a second press on the pad takes over,
        // and the first finger's moves and lift are then ignored.
        if (hit == PlayerMoveRotColl.Get()) TakeSteeringTouch(touch, *cam);
        if ((hit == LeftBoostButtColl.Get() || hit == RightBoostButtColl.Get()) && !Boosted && !Captured) {
          StartRoutine(SetUpBooster(hit == LeftBoostButtColl.Get() ? LeftBoostButtAnim : RightBoostButtAnim));
        } else if (hit == InstRefresherButtColl.Get()) {
          StartRoutine(SetUpRefresher());
        }
      }
    }
    // From here on only the steering finger counts. One taken just above passes too, but its phase
    // is Began, so neither branch below acts until a later frame.
    if (touch.fingerId != TouchID) continue;
    if (touch.phase == engine::TouchPhase::Moved) {
      if (UsingJoyStick && cam) {
        // Uses the same depth as pointA, so both points lie at one distance from the camera and
        // differ only by the finger's travel.
        pointB = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, kJoystickDepth});
        const JoystickReading stick = ReadJoystick(pointA, pointB);
        if (engine::Object* thumb = JoystickThumb.Get()) thumb->GetTransform().SetPosition(stick.thumb);
        // Written only when the finger moves. A finger held still keeps the last heading, and the
        // character walks on along it.
        Direction = stick.direction;
      } else if (!UsingJoyStick) {
        Direction = TouchDirection(touch.deltaPosition);
      }
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      TouchID = -1;
      SetIdleAnim();
      if (UsingJoyStick) Show(JoystickMainObjGO, false);
    }
  }
}

// Direction is left as it was, so after an earlier steer the character sets off on the old heading
// until the new finger moves.
void PlayerScript::TakeSteeringTouch(const engine::Touch& touch, engine::Camera& cam) {
  Show(TouchToStartInfo, false);
  TouchID = touch.fingerId;
  SetMoveAnim();
  if (UsingJoyStick) {
    pointA = cam.ScreenToWorldPoint({touch.position.x, touch.position.y, kJoystickDepth});
    if (engine::Object* base = JoystickMainObjT.Get()) base->GetTransform().SetPosition(pointA);
    if (engine::Object* thumb = JoystickThumb.Get()) thumb->GetTransform().SetPosition(pointA);
    Show(JoystickMainObjGO, true);
  }
}

void PlayerScript::TakeHeldSteeringTouch() {
  const engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  engine::Camera* cam = ControlsCam.Get();
  if (!input || !cam) return;
  // A thumb rested on the pad through the countdown began while touches were not read; it steers
  // from where it is now, as if it had just come down there. A touch beginning this very frame is
  // left to the frame's own reading.
  for (int i = 0; i < input->TouchCount(); ++i) {
    const engine::Touch touch = input->GetTouch(i);
    // A finger that is just lifting is skipped as well: if its end went unread, TouchID would stay
    // set and the character would walk with nobody steering.
    if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended ||
        touch.phase == engine::TouchPhase::Canceled)
      continue;
    if (engine::TouchButtons::Pick(*cam, touch.position, kButtonRayLength) != PlayerMoveRotColl.Get())
      continue;
    // The first held finger found on the pad wins; the rest are not looked at.
    TakeSteeringTouch(touch, *cam);
    return;
  }
}

// Leaves speed and animation alone, so callers settle those themselves: the pause goes idle, the
// end of the match zeroes the speed and plays its own pose.
void PlayerScript::DropSteering() {
  TouchID = -1;
  Show(JoystickMainObjGO, false);
}

void PlayerScript::FixedUpdate() {
  if (TouchID == -1 || GameOver || GamePaused) return;
  engine::Rigidbody* rb = PlayerRB.Get();
  if (!rb) return;
  const float dt = engine::Time::FixedDeltaTime();
  const engine::Quat rotation = rb->Rotation();
  // Moves along the way the body faces now, not along Direction, so a change of heading gives a
  // curve. At speed 3 and a step of 0.02 s this is 0.06 units.
  rb->MovePosition(rb->Position() + rotation * engine::kForward * (CurrSpeed * dt));
  engine::Vec3 heading{Direction.x, 0.0f, Direction.z};
  // Normalizing a zero vector would give NaN and spoil the rotation, hence the length test first.
  if (glm::dot(heading, heading) < 1e-12f) heading = engine::kForward;  // no direction yet: world +z
  const engine::Quat facing = engine::LookRotation(glm::normalize(heading), engine::kUp);
  // Turns by a share of the remaining angle: a RotationSpeed of 5 and a 0.02 s step close a tenth
  // of it. The clamp keeps a large product from turning past the heading.
  rb->MoveRotation(glm::slerp(rotation, facing, std::clamp(dt * RotationSpeed, 0.0f, 1.0f)));
}

// --- animation calls -----------------------------------------------------------------------------

void PlayerScript::ResetAnimTriggers() {
  if (engine::Animator* anim = PlayerAnimator.Get()) anim->ResetAllTriggers();
}

void PlayerScript::SetMoveAnim() {
  engine::Animator* anim = PlayerAnimator.Get();
  if (!anim) return;
  ResetAnimTriggers();
  const MoveSetting s =
      MoveSettingFor(Flags(), {NormalSpeed, TiredSpeed, HittedSpeed, MaxSpeed}, UsingJoyStick);
  CurrSpeed = s.speed;
  anim->SetTrigger(s.trigger);
  if (s.captured) return;  // footsteps and turning rate stay as they were
  RotationSpeed = s.rotationSpeed;
  if (engine::AudioSource* steps = FootStepNoise.Get()) {
    steps->pitch = s.footstepPitch;
    steps->Play();
  }
  if (engine::AudioSource* tired = TiredEffectNoise.Get()) tired->pitch = 1.0f;
}

// Only the speed stops here. While a finger still steers, FixedUpdate goes on turning the body on
// the spot.
void PlayerScript::SetIdleAnim() {
  engine::Animator* anim = PlayerAnimator.Get();
  if (!anim) return;
  ResetAnimTriggers();
  CurrSpeed = 0;
  if (engine::AudioSource* steps = FootStepNoise.Get()) steps->Stop();
  if (engine::AudioSource* tired = TiredEffectNoise.Get()) tired->pitch = 0.8f;
  anim->SetTrigger(IdleTriggerFor(Flags()));
}

void PlayerScript::SetAnimAccordingly() {
  if (TouchID == -1)
    SetIdleAnim();
  else
    SetMoveAnim();
}

// --- the match -----------------------------------------------------------------------------------

PlayerDetails* PlayerScript::Details() const {
  // Falls back on the shared handle, so this also works before Start has copied it. Callers must
  // still handle a null result.
  SaveLoadData* store =
      SaveLoadDataScript ? SaveLoadDataScript.Get() : SaveLoadData::SaveLoadDataScript.Get();
  return store ? &store->DataToFromDisk : nullptr;
}

void PlayerScript::StartTheGame() {
  const PlayerDetails* details = Details();
  FullStamina = CurrStamina = FullStaminaFor(details ? details->PlayerStaminaLevel : 0);
  // The cast drops fractions: a ReactTime of 2.0 gives 2 lost and 4 regained per tick, and 2.5
  // gives the same.
  StaminaDecreaseSpeed = static_cast<int>(ReactTime);
  StaminaIncreaseSpeed = StaminaDecreaseSpeed * 2;
  // A negative stored count is treated as none, which also hides the boost buttons below.
  TotalBoosters = details ? std::max(details->PlayerBoosters, 0) : 0;
  ShowBoosterCount(false);
  Show(BoostButtons, TotalBoosters > 0);
  // Must come before ReenterContacts, because pick-ups are ignored while GameOver is set.
  GameOver = false;
  // Shown before the held touch is taken, since TakeSteeringTouch hides it again; the other way
  // round the hint would stay up over a character already moving.
  Show(TouchToStartInfo, true);
  TakeHeldSteeringTouch();
  // Enters were ignored before the start: what the player already touches counts as met now, once.
  engine::PhysicsWorld::Of(GetScene()).ReenterContacts(GetObject());
  StartRoutine(StaminaFunction());
  StartRoutine(CountLocalRewards());
  if (!ThisIsAChaser)
    if (PlayerRunner* runner = GetObject().GetComponent<PlayerRunner>())
      runner->StartRoutine(runner->CheckSurvivalTimeAward());
}

void PlayerScript::SetGameStatus(bool PauseTheGame) {
  GamePaused = PauseTheGame;
  // A hit outranks tiredness, so when both hold only the hit effect's sound is stopped and
  // resumed.
  engine::Object* effect = Hitted ? HitEffectObj.Get() : Tired ? TiredEffectObj.Get() : nullptr;
  engine::AudioSource* sound = effect ? effect->GetComponent<engine::AudioSource>() : nullptr;
  if (PauseTheGame) {
    if (sound) sound->Stop();
    // A finger that lifts during the pause is never seen to end: steering starts afresh after it.
    DropSteering();
    SetIdleAnim();
    // The character freezes: nothing rubs a solid body to a stop (it stands clear of the floor), so
    // motion left from a shove or a wall would slide it on through the pause.
    if (engine::Rigidbody* rb = PlayerRB.Get()) {
      rb->SetVelocity(engine::Vec3(0.0f));
      rb->SetAngularVelocity(engine::Vec3(0.0f));
    }
  } else {
    if (sound) sound->Play();
    // TouchID was cleared by the pause, so this gives the idle pose. A finger held throughout must
    // lift and press the pad again to steer.
    SetAnimAccordingly();
  }
  // The role tests its own copy of the flag in its trigger handlers, so it has to be kept in step.
  if (ThisIsAChaser) {
    if (PlayerChaser* role = GetObject().GetComponent<PlayerChaser>()) role->GamePaused = PauseTheGame;
  } else if (PlayerRunner* role = GetObject().GetComponent<PlayerRunner>()) {
    role->GamePaused = PauseTheGame;
  }
}

void PlayerScript::FinishTheGame(bool WonTheGame) {
  GameOver = true;
  if (PlayerChaser* role = GetObject().GetComponent<PlayerChaser>()) role->GameIsOver = true;
  if (PlayerRunner* role = GetObject().GetComponent<PlayerRunner>()) {
    // Has to precede the next line, because it does nothing once GameIsOver is set.
    role->CountMinuteEndingNow();
    role->GameIsOver = true;
  }
  CurrSpeed = 0;
  // Clearing Captured also ends the wait in the runner's GotCaptured. At its next one-second check
  // it restores the tags and the runners count, then stops before the animation because GameIsOver
  // is already set.
  Captured = Tired = Hitted = Boosted = false;
  if (engine::AudioSource* steps = FootStepNoise.Get()) steps->Stop();
  // Tiredness ends here without TiredToNormal: its effect and loop would otherwise run on for good.
  Show(TiredEffectObj, false);
  DropSteering();
  // Plays the state by name. SetIdleAnim is not called on this path, so no idle trigger is set
  // against the final pose.
  if (engine::Animator* anim = PlayerAnimator.Get())
    anim->Play(WonTheGame ? "Base Layer.Win" : "Base Layer.Loose");
}

}  // namespace game
