#pragma once
// The player character's main component: the steering touch and the on-screen joystick, the body's
// movement each physics step, the animation calls that set the speed, the footsteps, the plate that
// faces the camera, the match's start, pause and end for the player, and (player_condition.cpp,
// player_pickups.cpp) stamina, boosters, refreshers, hits, pick-ups and the match's reward points.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/base/character_parts.h"
#include "game/player/achievements.h"
#include "game/progress/achievement_tiers.h"
#include "game/rules/condition_rules.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class Rigidbody;
class TextMesh;
struct Touch;
}  // namespace engine

namespace game {

class OrganizerCalls;
class SaveLoadData;
class ScoreBoardMenu;
class VariableHolder;
struct PlayerDetails;

/// The character parts (plate bars, effects) come from CharacterParts, wired by the template.
class PlayerScript : public engine::Component, public CharacterParts {
 public:
  int PlayerSeq = 0;  ///< the player's seat (the last one); set by the organizer at spawn
  int PlayTimeReward = 0;
  int OtherLocalRewards = 0;
  int ThisLevelHits = 0;       ///< hits taken this match (a hit while hit counts no more)
  int ThisLevelPickups = 0;    ///< gifts picked up this match
  bool ThisIsAChaser = false;  ///< set by the role component on its first frame

  engine::Handle<ScoreBoardMenu> ScoreBoardScript;  ///< taken again when the points are delivered
  engine::Handle<engine::Object> MainCam;           ///< holder
  engine::Handle<engine::Camera> ControlsCam;       ///< holder

  // Wired by the template.
  engine::Handle<engine::Rigidbody> PlayerRB;
  engine::Handle<engine::Animator> PlayerAnimator;  ///< may be absent: then the speed stays 0
  engine::Handle<engine::AudioSource> FootStepNoise;

  // Copied from the HUD holder on the first frame.
  engine::Handle<engine::Object> BoostButtons;
  engine::Handle<engine::Collider> LeftBoostButtColl;
  engine::Handle<engine::ClipPlayer> LeftBoostButtAnim;
  engine::Handle<engine::Collider> RightBoostButtColl;
  engine::Handle<engine::ClipPlayer> RightBoostButtAnim;

  int TotalBoosters = 0;
  engine::Handle<engine::TextMesh> TotalBoostersText1;  ///< holder TotalBoostersLeftText
  engine::Handle<engine::TextMesh> TotalBoostersText2;  ///< holder TotalBoostersRightText
  int BoostDuration = 10;                               ///< seconds
  engine::Handle<engine::TextMesh> PlayerNameText;      ///< template
  int FullStamina = 100;
  engine::Handle<engine::Object> InstRefresherButt;          ///< holder
  engine::Handle<engine::Collider> InstRefresherButtColl;    ///< holder
  engine::Handle<engine::ClipPlayer> InstRefresherButtAnim;  ///< holder
  int InstRefresherPrice = 1000;                             ///< coins
  int CurrStamina = 100;
  int StaminaDecreaseSpeed = 2;  ///< per tick while running
  int StaminaIncreaseSpeed = 4;  ///< per tick while standing
  float ReactTime = 2.0f;        ///< stamina tick period, seconds
  int TiredThreshold = 10;
  engine::Vec3 Direction{0.0f};                        ///< steering heading, world space
  int TouchID = -1;                                    ///< finger of the steering touch, -1 when none
  engine::Handle<engine::Collider> PlayerMoveRotColl;  ///< holder: where a steering touch begins

  // The effect objects are CharacterParts; the template gives the hit and tired ones a sound.
  engine::Handle<engine::AudioSource> TiredEffectNoise;  ///< template: pitch follows moving/standing

  float NormalSpeed = 3.0f;  ///< units/s
  float TiredSpeed = 1.5f;
  float HittedSpeed = 1.0f;
  float MaxSpeed = 4.0f;
  float CurrSpeed = 0.0f;
  bool Captured = false;
  bool Tired = false;
  bool Hitted = false;
  bool Boosted = false;

  std::array<int, 5> GameAchievementsThreshold = kGameAchThresholds;
  std::array<int, 5> GameAchievementsCoins{1000, 2000, 3000, 4000, 5000};
  std::array<int, 3> LevelAchievementsThreshold = kLevelAchThresholds;
  std::array<int, 3> LevelAchievementsCoins{500, 1000, 1500};
  engine::Handle<engine::Object> AchievementInfoBoard;    ///< holder
  engine::Handle<engine::TextMesh> AchievementInfoText;   ///< holder
  engine::Handle<engine::TextMesh> AchievementCoinsText;  ///< holder
  /// Per kind, this match's deeds towards the next one-match step (restarts after each step).
  std::array<int, 5> LevelAchCount{};

  engine::Handle<SaveLoadData> SaveLoadDataScript;      ///< first frame
  engine::Handle<OrganizerCalls> LevOrgScript;          ///< first frame
  engine::Handle<VariableHolder> VariableHolderScript;  ///< first frame

  bool GameOver = true;  ///< outside a running match: touches, steps and pick-ups do nothing
  bool GamePaused = false;
  engine::Handle<engine::Object> TouchToStartInfo;   ///< holder
  float ButtonPressDelay = 0.5f;                     ///< seconds
  engine::Vec3 pointA{0.0f};                         ///< joystick base, controls-camera world space
  engine::Vec3 pointB{0.0f};                         ///< finger, controls-camera world space
  engine::Handle<engine::Object> JoystickMainObjGO;  ///< holder
  engine::Handle<engine::Object> JoystickMainObjT;   ///< holder
  engine::Handle<engine::Object> JoystickThumb;      ///< holder
  bool UsingJoyStick = false;  ///< joystick steering (true) or touch steering; read at once
  float RotationSpeed = 0.0f;  ///< turning rate factor; 0 until the first move

  // --- the match, called by the organizer ---
  void StartTheGame();
  void SetGameStatus(bool PauseTheGame);
  void FinishTheGame(bool WonTheGame);

  // --- animation calls; the only writers of CurrSpeed during a match ---
  void SetAnimAccordingly();
  void SetIdleAnim();
  void SetMoveAnim();
  void ResetAnimTriggers();

  // --- condition (stamina, boosters, refreshers, hits) ---
  void GotTired();
  void TiredToNormal();
  void SubtractBooster();
  void FinishBoostEffect();
  void GotRefreshed();
  void MakeStaminaFull();
  bool GotEnoughMoney(int CheckAmount) const;
  /// Takes the coins only when the player has them: false (nothing taken) otherwise.
  bool SubtractCoins(int CoinsToSubtract);

  // --- achievements ---
  /// Counts one deed of kind `AchievementSeq` on both tracks; shows a slide per step earned.
  void CheckAchievement(int& LevAchCount, int AchievementSeq, std::string_view AchTextFirstPart,
                        std::string_view AchTextLastPart);
  void ShowAchievementSlide(const std::string& AchievementText, int AwardedCoins);

  engine::Routine StaminaFunction();
  engine::Routine CountLocalRewards();
  engine::Routine SetUpBooster(engine::Handle<engine::ClipPlayer> SelectedBoostButtAnim);
  /// A boost begins (`InGameGift`: a pick-up, which uses up no booster) and its countdown runs.
  void GotBoosted(bool InGameGift);
  engine::Routine SetUpRefresher();
  engine::Routine GotHit();
  /// Shows an effect for its display time; the runner role shows its effects through it too.
  static engine::Routine DisableThisObject(engine::Handle<engine::Object> SelectedObject);

  /// The flags as the condition rules read them.
  ConditionFlags Flags() const { return {Captured, Hitted, Tired, Boosted}; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  PlayerDetails* Details() const;
  void HandleTouches();
  /// Makes `touch`, just come down on the steering pad, the steering touch.
  void TakeSteeringTouch(const engine::Touch& touch, engine::Camera& cam);
  /// At the start of play: a finger already held on the pad becomes the steering touch.
  void TakeHeldSteeringTouch();
  void DropSteering();
  void ShowBoosterCount(bool twoDigits);
  void DeliverPoints();

  // The last deed's slides, kept for their texts' storage (room made at Awake): a step earned
  // mid-match allocates nothing.
  AchievementSlides achievementSlides_;
};

}  // namespace game
