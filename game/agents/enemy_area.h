#pragma once
// An enemy area: the zone's controller. It collects its patrol points and its enemies when created,
// hands every enemy its own random order of the points, and passes the match's start and pause on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class EnemyScript;

class EnemyArea : public engine::Component {
 public:
  engine::Handle<engine::Object> RoutePointsObj;               ///< level: its children mark the patrol points
  int TotalRoutePoints = 0;                                    ///< set when created
  std::vector<engine::Vec3> RoutePointsPos;                    ///< set when created, world positions
  engine::Handle<engine::Object> AllEnemiesHolder;             ///< level: its children are the enemies
  std::vector<engine::Handle<EnemyScript>> AllEnemiesScripts;  ///< set when created, child order
  bool GamePaused = false;                                     ///< last pause state passed on

  /// Starts every enemy's patrol, in order.
  void StartTheGame();
  /// Freezes (true) or unfreezes (false) every enemy.
  void SetGameStatus(bool PauseTheGame);
  /// Shuffles `NewArray` in place and returns a copy of the result (one draw per entry).
  static std::vector<engine::Vec3> ShuffleArray(std::vector<engine::Vec3>& NewArray);

 protected:
  void Awake() override;
};

}  // namespace game
