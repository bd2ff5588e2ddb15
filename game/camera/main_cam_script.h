#pragma once
// The main camera follower: still (but framing the player) until the match starts, then a descent
// to the follow height while tracking the player, then it follows the player every frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class MainCamScript : public engine::Component {
 public:
  /// The live main camera follower of the level (null once its scene is gone).
  static inline engine::Handle<MainCamScript> MainCameraScript;

  engine::Handle<engine::Object> Target;         ///< the followed object (the player); set by the organizer
  engine::Handle<engine::Object> ThisTransform;  ///< the camera's own object; set with the scene
  float Distance = 10.0f;                        ///< offset along world z from the target, units
  float NormalHeight = 16.0f;                    ///< world height while following, units
  bool GameStarted = false;                      ///< the descent is over and the camera follows

  /// Descent speed, units per second.
  static constexpr float kDescentSpeed = 3.5f;

  /// Starts the descent (the organizer, at the match start).
  void StartTheGame();
  /// The timed routine of the descent.
  engine::Routine StartGame();

  /// Where the camera stands at `height` over a target at `target`, and what it looks at.
  engine::Vec3 PlaceFor(engine::Vec3 target, float height) const {
    return {target.x, height, target.z + Distance};
  }

 protected:
  void Awake() override { MainCameraScript = this; }
  void LateUpdate() override;

 private:
  void Place(float height);
  bool descending_ = false;
};

}  // namespace game
