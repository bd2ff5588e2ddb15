#pragma once
// A containment test: records each frame whether its own position lies inside a collider.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
}

namespace game {

class LeftRightTest : public engine::Component {
 public:
  engine::Handle<engine::Collider> TargetColl;  ///< the collider tested against
  /// Own position inside TargetColl or on its surface, as of this frame's Update. False while
  /// TargetColl is unset or gone.
  bool ObjectIsInside = false;

 protected:
  void Update() override;
};

}  // namespace game
