#pragma once
// A participant's name plate, kept turned like the main camera so that its name reads the right
// way round, left to right and upright, wherever it is on the screen. It alone turns the plate:
// the character scripts leave it to it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class NamePlateScript : public engine::Component {
 public:
  /// The main camera's object: the level's main camera follower, taken on the first frame (the
  /// template's camera stays when the level has none).
  engine::Handle<engine::Object> MainCam;

 protected:
  void Start() override;
  /// After the cameras have moved this frame.
  void LateUpdate() override;
};

}  // namespace game
