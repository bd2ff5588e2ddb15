#pragma once
// The mini-map camera follower: hovers over the player at its own height and orientation.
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
  /// After the frame's movement, so it shows where the player is drawn.
  void LateUpdate() override {
    engine::Object* cam = ThisTransform.Get();
    const engine::Object* target = Target.Get();
    if (!cam || !target) return;
    engine::Transform& t = cam->GetTransform();
    const engine::Vec3 at = target->GetTransform().Position();
    t.SetPosition({at.x, t.Position().y, at.z});
  }
};

}  // namespace game
