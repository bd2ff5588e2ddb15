#pragma once
// The part every computer-controlled agent shares: its seat, name and route, and (with the agents'
// own issue) its stamina, speeds, points and answers to the match start, pause and end. For now it
// holds its fields and takes its seat, name and route from the organizer.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class NavAgent;
class Rigidbody;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class AgentScript : public engine::Component {
 public:
  /// Right after cloning: takes seat `NewSeq`, names the object and its name plate `NewName`, and
  /// keeps `NewRoute` as its own patrol route (the organizer hands each agent a fresh copy).
  void AssignNameAndRoute(int NewSeq, std::string NewName, std::vector<engine::Vec3> NewRoute);

  int ThisAgentSeq = 0;                           ///< seat: index into names and scores
  std::vector<engine::Vec3> RoutePointPositions;  ///< this agent's patrol route
  int PlayTimeReward = 0;
  int OtherLocalRewards = 0;
  bool ThisIsAChaser = false;
  engine::Handle<engine::Object> MainCam;  ///< taken on the first frame (agents' issue)

  // Wired by the template.
  engine::Handle<engine::NavAgent> ThisAgent;
  engine::Handle<engine::Object> ThisTransform;
  engine::Handle<engine::Rigidbody> ThisAgentRB;
  engine::Handle<engine::Collider> ThisAgentColl;
  engine::Handle<engine::Object> BoostBarGO;
  engine::Handle<engine::Object> BoostBarT;
  int BoostDuration = 10;  ///< seconds
  engine::Handle<engine::Object> StaminaAndNameObj;
  engine::Handle<engine::TextMesh> ThisAgentName;
  int FullStamina = 100;
  int CurrStamina = 100;
  int StaminaDecreaseSpeed = 0;
  int StaminaIncreaseSpeed = 0;
  engine::Handle<engine::Object> StaminaBarGO;
  engine::Handle<engine::Object> StaminaBarT;
  std::array<int, 7> AgentsRestThreshold{30, 35, 40, 45, 50, 55, 60};
  int RestThreshold = 0;
  int TiredThreshold = 10;
  engine::Handle<engine::Object> RefreshEffectObj;
  engine::Handle<engine::Object> HitEffectObj;
  engine::Handle<engine::Object> AddCoinsEffectObj;
  engine::Handle<engine::Object> TiredEffectObj;
  engine::Handle<engine::Object> BoostedEffectObj;
  engine::Handle<engine::Object> AgentCatchEffectObj;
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
