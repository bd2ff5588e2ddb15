#pragma once
// The player character's main component: its seat, steering and speed state, stamina and its
// character parts, as the organizer and the template set them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/match/character_parts.h"

namespace engine {
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace game {

/// The character parts (plate bars, effects) come from CharacterParts, wired by the template.
class PlayerScript : public engine::Component, public CharacterParts {
 public:
  int PlayerSeq = 0;  ///< the player's seat (the last one); set by the organizer at spawn
  int PlayTimeReward = 0;
  int OtherLocalRewards = 0;
  bool ThisIsAChaser = false;

  // Wired by the template.
  engine::Handle<engine::Rigidbody> PlayerRB;
  int BoostDuration = 10;  ///< seconds
  engine::Handle<engine::TextMesh> PlayerNameText;

  int InstRefresherPrice = 1000;  ///< coins
  float ReactTime = 2.0f;         ///< seconds
  int TiredThreshold = 10;
  engine::Vec3 Direction{0.0f};
  int TouchID = -1;
  float NormalSpeed = 3.0f;  ///< units/s
  float TiredSpeed = 1.5f;
  float HittedSpeed = 1.0f;
  float MaxSpeed = 4.0f;
  float CurrSpeed = 0.0f;
  bool Captured = false;
  bool Tired = false;
  bool Hitted = false;
  bool Boosted = false;
  bool GameOver = true;
  bool GamePaused = false;
  float ButtonPressDelay = 0.5f;  ///< seconds
  bool UsingJoyStick = false;     ///< joystick steering (true) or touch steering
};

}  // namespace game
