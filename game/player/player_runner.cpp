#include "game/player/player_runner.h"

#include "engine/anim/clip_player.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/agents/visibility_markers.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/organizer_calls.h"
#include "game/base/variable_holder.h"
#include "game/player/player_deeds.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
constexpr float kSurvivalMinute = 60.0f;  // seconds of game time, pauses included
}  // namespace

namespace {
// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Show = engine::SetActiveIfLive;
void Tag(const engine::Handle<engine::Object>& o, const char* tag) {
  if (engine::Object* obj = o.Get()) obj->SetTag(tag);
}
bool HasBoosters() {
  const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
  return store && store->DataToFromDisk.PlayerBoosters > 0;
}
}  // namespace

void PlayerRunner::Awake() { MainScript = GetObject().GetComponent<PlayerScript>(); }

void PlayerRunner::Start() {
  GameMode = ReadGameModePref(GetScene(), kNormalChaser);
  engine::Object* holders = GetObject().ChildAt(0);
  if (GameMode != kNormalRunner && holders) holders->SetActive(true);
  // The flag holders sit at fixed places under the player's pointer holders.
  if (engine::Object* flags = holders ? holders->ChildAt(2) : nullptr) {
    if (!CollectFlagsDirPointerHolder) CollectFlagsDirPointerHolder = flags->ChildAt(0);
    if (!SubmitFlagsDirPointerHolder) SubmitFlagsDirPointerHolder = flags->ChildAt(1);
  }
  if (PlayerScript* main = MainScript.Get()) main->ThisIsAChaser = false;
  LevOrgScript = OrganizerCalls::Live;
  VariableHolderScript = VariableHolder::VariableHolderScript;
  if (const VariableHolder* h = VariableHolderScript.Get()) {
    ControlsCam = h->ControlsCam;
    BoostButtons = h->BoostButtons;
    InstReleaseButt = h->InstReleaseButt;
    InstReleaseButtColl = h->InstReleaseButtColl;
    InstReleaseButtAnim = h->InstReleaseButtAnim;
  }
}

bool PlayerRunner::Captured() const {
  const PlayerScript* main = MainScript.Get();
  return main && main->Captured;
}

void PlayerRunner::OnTriggerEnter(engine::Collider& other) {
  if (GameIsOver || GamePaused) return;
  engine::Object& o = other.GetObject();
  const std::string& tag = o.Tag();
  OrganizerCalls* org = LevOrgScript.Get();
  if (GameMode == kNormalRunner) {
    // The same effect as writing the count to 0, with the runners counter redrawn.
    if (tag == "Chaser" && org) org->PlayerCaught();
    return;
  }
  PlayerScript* main = MainScript.Get();
  if (!main) return;
  if (!main->Captured) {
    if (tag == "Chaser")
      StartRoutine(GotCaptured());
    else if (tag == "Captured")
      RunnerRescued();
  } else if (tag == "Runner") {
    main->Captured = false;  // freed by a runner; GotCaptured completes the release
  }
  // Flags and areas are for free runners only: a captured player standing on a point takes nothing.
  TakeGoal(GameMode, o, !main->Captured);
}

void PlayerRunner::OnTriggerStay(engine::Collider& other) {
  if (!GameIsOver && !GamePaused) StayOnGoal(GameMode, other.GetObject(), !Captured());
}

void PlayerRunner::PointTheFlagWay(bool carrying) {
  // The pointers lead to the collection points until a flag is carried, then to the submission ones.
  Show(CollectFlagsDirPointerHolder, !carrying);
  Show(SubmitFlagsDirPointerHolder, carrying);
}

void PlayerRunner::GiveFlagBack() {
  ReturnFlag();
  PointTheFlagWay(false);
}

engine::Routine PlayerRunner::GotCaptured() {
  PlayerScript* main = MainScript.Get();
  // One capture at a time, up to its completed release: a chaser touching the freed player in the
  // second before the release completes would otherwise count the capture twice.
  if (!main || main->Captured || capturing_) co_return;
  capturing_ = true;
  releasePaid_ = false;
  if (CarryingFlag) GiveFlagBack();
  if (OrganizerCalls* org = LevOrgScript.Get()) org->RunnersCounter(-1);
  main->Boosted = false;  // the running boost ends at its next tick
  Show(BoostButtons, false);
  main->Captured = true;
  GetObject().SetTag("Captured");
  Tag(DetectCollObj, "CaptureDetected");
  Show(CaughtEffectObj, true);
  // Offered in every level mode: "SoloSurvive" is a modes-menu choice no level carries.
  if (main->GotEnoughMoney(InstReleasePrice) && GameMode != "SoloSurvive") Show(InstReleaseButt, true);
  main->SetIdleAnim();

  while (MainScript && MainScript->Captured) co_await engine::Wait(1.0f);
  main = MainScript.Get();
  if (!main) co_return;

  main->Captured = false;
  GetObject().SetTag("Runner");
  Tag(DetectCollObj, "RunnerDetected");
  if (OrganizerCalls* org = LevOrgScript.Get()) org->RunnersCounter(+1);
  Show(CaughtEffectObj, false);
  Show(InstReleaseButt, false);
  capturing_ = false;
  // After the end the character keeps its win or lose pose and the HUD stays as the end left it.
  if (GameIsOver) co_return;
  StartRoutine(PlayerScript::DisableThisObject(RefreshEffectObj));
  main->SetAnimAccordingly();
  Show(BoostButtons, HasBoosters());
}

void PlayerRunner::Update() {
  const engine::Object* button = InstReleaseButt.Get();
  const engine::Camera* cam = ControlsCam.Get();
  if (!button || !button->ActiveInHierarchy() || GamePaused || !cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == InstReleaseButtColl.Get()) StartRoutine(SetUpRelease());
      },
      this);
}

engine::Routine PlayerRunner::SetUpRelease() {
  PlayerScript* main = MainScript.Get();
  // Money and state are checked when the press acts: the button stays up for the press delay after
  // a payment, and the match may have ended or a runner freed the player meanwhile.
  if (!main || GameIsOver || !main->Captured || releasePaid_) co_return;
  if (!main->SubtractCoins(InstReleasePrice)) {
    Show(InstReleaseButt, false);
    co_return;
  }
  releasePaid_ = true;
  if (engine::ClipPlayer* anim = InstReleaseButtAnim.Get()) anim->Play();
  main->Captured = false;
  co_await engine::Wait(ButtonPressDelay);
  Show(InstReleaseButt, false);
}

void PlayerRunner::RunnerRescued() {
  PlayerScript* main = MainScript.Get();
  StartRoutine(PlayerScript::DisableThisObject(AgentRescueEffectObj));
  main->OtherLocalRewards += RewardCoins;
  CountDeed(*main, ThisLevelRunnersRescued, Deed::RunnersRescued);
}

void PlayerRunner::FlagCollected() { PointTheFlagWay(true); }

void PlayerRunner::FlagSecured(IfFlagSubmissionVisible& FlagSubmitPointScript) {
  PlayerScript* main = MainScript.Get();
  StartRoutine(PlayerScript::DisableThisObject(FlagOrAreaEffect));
  SubmitFlag(FlagSubmitPointScript);
  main->OtherLocalRewards += RewardCoins;
  PointTheFlagWay(false);
  if (OrganizerCalls* org = LevOrgScript.Get()) org->DisplayCounter(1);
  CountDeed(*main, ThisLevelFlagsSecured, Deed::FlagsSecured);
}

void PlayerRunner::AreaSecured(engine::Object& area) {
  IfAreaVisible* marker = area.GetComponent<IfAreaVisible>();
  // Claimed once while it stands.
  if (!marker || !marker->SecureOnce()) return;
  PlayerScript* main = MainScript.Get();
  StartRoutine(PlayerScript::DisableThisObject(FlagOrAreaEffect));
  main->OtherLocalRewards += RewardCoins;
  if (OrganizerCalls* org = LevOrgScript.Get()) org->DisplayCounter(1);
  CountDeed(*main, ThisLevelAreasSecured, Deed::AreasSecured);
}

engine::Routine PlayerRunner::CheckSurvivalTimeAward() {
  // Minutes are measured from the start, not chained wait after wait: each wait ends at the first
  // frame at or after its end, and chained ones would slip a frame a minute behind the match clock.
  survivalFrom_ = engine::Time::TimeSinceStartPrecise();
  minutesCounted_ = 0;
  while (!GameIsOver) {
    const double next = survivalFrom_ + kSurvivalMinute * (minutesCounted_ + 1);
    co_await engine::Wait(static_cast<float>(next - engine::Time::TimeSinceStartPrecise()));
    // A minute that ends after the match is no minute survived; one that ended with it was counted
    // as the match was decided.
    if (GameIsOver) co_return;
    CountCompletedMinutes();
  }
}

void PlayerRunner::CountMinuteEndingNow() {
  if (!GameIsOver && survivalFrom_ >= 0) CountCompletedMinutes();
}

void PlayerRunner::CountCompletedMinutes() {
  // The clock is a sum of frame times: within half a frame of a minute's end counts as its end.
  const double survived =
      engine::Time::TimeSinceStartPrecise() - survivalFrom_ + 0.5 * engine::Time::DeltaTime();
  PlayerScript* main = MainScript.Get();
  while (main && survived >= kSurvivalMinute * (minutesCounted_ + 1)) {
    ++minutesCounted_;
    CountDeed(*main, ThisLevelTimeSurvived, Deed::TimeSurvived);
  }
}

}  // namespace game
