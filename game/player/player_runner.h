#pragma once
// The runner player's role. In "NormalRunner" a chaser's touch ends the match. In the other modes a
// chaser's touch captures the player until a free runner touches them or they pay for a release;
// a free player frees captured runners, carries flags from collection to submission points
// ("FlagCapture") and secures areas ("AreaSecure"). It also counts the minutes survived.
//
// Agents find the player by two tags: the body's ("Runner", "Captured" while captured) and the
// detection volume's ("RunnerDetected", "CaptureDetected" while captured).
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/agents/runner_goals.h"

namespace engine {
class Camera;
class ClipPlayer;
class Collider;
}  // namespace engine

namespace game {

class IfFlagSubmissionVisible;
class OrganizerCalls;
class PlayerScript;
class VariableHolder;

class PlayerRunner : public engine::Component, public RunnerGoals {
 public:
  std::string GameMode;                                 ///< the "GameMode" preference, first frame
  engine::Handle<PlayerScript> MainScript;              ///< same object
  engine::Handle<OrganizerCalls> LevOrgScript;          ///< first frame
  engine::Handle<VariableHolder> VariableHolderScript;  ///< first frame

  // Copied from the HUD holder on the first frame.
  engine::Handle<engine::Camera> ControlsCam;
  engine::Handle<engine::Object> BoostButtons;
  engine::Handle<engine::Object> InstReleaseButt;
  engine::Handle<engine::Collider> InstReleaseButtColl;
  engine::Handle<engine::ClipPlayer> InstReleaseButtAnim;
  int InstReleasePrice = 1000;  ///< coins one paid release costs

  // Wired by the template (the pointer holders default to the player's fixed holder layout).
  engine::Handle<engine::Object> RefreshEffectObj;  ///< shown after a release
  engine::Handle<engine::Object> DetectCollObj;     ///< the detection volume whose tag agents read
  engine::Handle<engine::Object> CollectFlagsDirPointerHolder, SubmitFlagsDirPointerHolder;
  engine::Handle<engine::Object> CaughtEffectObj;       ///< shown while captured
  engine::Handle<engine::Object> AgentRescueEffectObj;  ///< shown on freeing a runner
  engine::Handle<engine::Object> FlagOrAreaEffect;      ///< shown on securing a flag or an area

  bool GameIsOver = false;  ///< set by PlayerScript::FinishTheGame
  bool GamePaused = false;  ///< copied by PlayerScript::SetGameStatus
  int ThisLevelRunnersRescued = 0, ThisLevelFlagsSecured = 0, ThisLevelAreasSecured = 0,
      ThisLevelTimeSurvived = 0;  ///< this match's deeds
  int RewardCoins = 50;           ///< points per rescue, flag or area
  float ButtonPressDelay = 0.5f;  ///< seconds until the release button hides after a press

  /// Timed routine: one survival minute every 60 s of game time until the match is over; started
  /// by PlayerScript::StartTheGame when the player runs.
  engine::Routine CheckSurvivalTimeAward();
  /// Called as the match is decided, before GameIsOver is set: a survival minute that completes at
  /// this very moment is counted (the deciding check wakes first in that frame).
  void CountMinuteEndingNow();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine GotCaptured();
  engine::Routine SetUpRelease();
  void RunnerRescued();
  void FlagCollected() override;
  void FlagSecured(IfFlagSubmissionVisible& FlagSubmitPointScript) override;
  void AreaSecured(engine::Object& area) override;
  void GiveFlagBack();
  void PointTheFlagWay(bool carrying);
  bool Captured() const;

  void CountCompletedMinutes();

  double survivalFrom_ = -1;  // game time the survival minutes are counted from; -1 before the start
  int minutesCounted_ = 0;
  bool capturing_ = false;    // GotCaptured runs: no second capture until its release is complete
  bool releasePaid_ = false;  // this capture's release is paid: a second press charges nothing
};

}  // namespace game
