#pragma once
// The mini-map camera follower: its one-instance reference and the target it follows.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class MiniMapCamScript : public engine::Component {
 public:
  /// The live mini-map camera follower of the level (null once its scene is gone).
  static inline engine::Handle<MiniMapCamScript> MiniMapCameraScript;

  engine::Handle<engine::Object> ThisTransform;  ///< the camera's own object; set with the scene
  engine::Handle<engine::Object> Target;         ///< the followed object (the player); set by the organizer

 protected:
  void Awake() override { MiniMapCameraScript = this; }
};

}  // namespace game
