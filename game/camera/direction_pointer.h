#pragma once
// A mini-map pointer at a target (agent, flag point, area). Built as the target's first child and
// moved onto the player by the organizer, it keeps its target for good.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class DirectionPointer : public engine::Component {
 public:
  engine::Handle<engine::Object> ThisTransform;  ///< the pointer's own object; set by the template
  engine::Handle<engine::Object> Target;         ///< what it points at; set by the template, kept for good
  engine::Handle<engine::Camera> MiniMapCamera;  ///< the camera it places its arrow for; set by the template
  engine::Handle<engine::Object> PointerArrow;   ///< the arrow placed on the mini-map
};

}  // namespace game
