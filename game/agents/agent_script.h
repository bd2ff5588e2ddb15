#pragma once
// The part every computer-controlled agent shares: its seat, name and route, its stamina, speeds and
// points, and its character parts. It takes its seat, name and route from the organizer.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/match/character_parts.h"

namespace engine {
class NavAgent;
class Rigidbody;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

/// The character parts (plate bars, effects) come from CharacterParts, wired by the template.
class AgentScript : public engine::Component, public CharacterParts {
 public:
  /// Right after cloning: takes seat `NewSeq`, names the object and its name plate `NewName`, and
  /// keeps `NewRoute` as its own patrol route (the organizer hands each agent a fresh copy).
  void AssignNameAndRoute(int NewSeq, std::string NewName, std::vector<engine::Vec3> NewRoute);

  int ThisAgentSeq = 0;                           ///< seat: index into names and scores
  std::vector<engine::Vec3> RoutePointPositions;  ///< this agent's patrol route
  int PlayTimeReward = 0;
  int OtherLocalRewards = 0;
  bool ThisIsAChaser = false;
  engine::Handle<engine::Object> MainCam;  ///< the main camera's object

  // Wired by the template.
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  engine::Handle<engine::Rigidbody> ThisAgentRB;
  engine::Handle<engine::Collider> ThisAgentColl;
  int BoostDuration = 10;  ///< seconds
  engine::Handle<engine::TextMesh> ThisAgentName;
  int FullStamina = 100;
  int CurrStamina = 100;
  int StaminaDecreaseSpeed = 0;
  int StaminaIncreaseSpeed = 0;
  std::array<int, 7> AgentsRestThreshold{30, 35, 40, 45, 50, 55, 60};
  int RestThreshold = 0;
  int TiredThreshold = 10;
  float NormalSpeed = 0;  ///< units/s; set at the match start
  float TiredSpeed = 1.5f;
  float HittedSpeed = 1.0f;
  float MaxSpeed = 4.0f;
  bool Tired = false;
  bool Hitted = false;
  bool Boosted = false;
  bool NeedRest = false;
  bool Resting = false;
  bool Captured = false;
  bool Engaged = false;
  float ReactTime = 2.0f;  ///< seconds
  bool GameOver = true;
  bool GamePaused = false;
};

}  // namespace game
