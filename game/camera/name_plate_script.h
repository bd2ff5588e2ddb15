#pragma once
// A participant's name plate, kept turned like the main camera.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class NamePlateScript : public engine::Component {
 public:
  engine::Handle<engine::Object> MainCam;  ///< the main camera's object; set by the template
};

}  // namespace game
