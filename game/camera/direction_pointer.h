#pragma once
// A mini-map pointer at a target (agent, flag point, area). Built as the target's first child and
// moved onto the player by the organizer; turning and arrow placement arrive with the pointers' issue.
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
  engine::Handle<engine::Camera> MiniMapCamera;  ///< taken on the first frame (pointers' issue)
  engine::Handle<engine::Object> PointerArrow;   ///< the arrow placed on the mini-map
};

}  // namespace game
