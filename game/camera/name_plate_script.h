#pragma once
// Keeps a name plate turned like the main camera (turning arrives with the pointers' issue).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class NamePlateScript : public engine::Component {
 public:
  engine::Handle<engine::Object> MainCam;  ///< the main camera's object; set with the scene
};

}  // namespace game
