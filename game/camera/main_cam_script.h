#pragma once
// The main camera follower: its one-instance reference and its fields; the organizer sets its
// Target.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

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

 protected:
  void Awake() override { MainCameraScript = this; }
};

}  // namespace game
