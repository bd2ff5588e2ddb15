#include "game/controls/left_right_test.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace game {

void LeftRightTest::Update() {
  const engine::Collider* target = TargetColl.Get();
  if (!target) {
    ObjectIsInside = false;
    return;
  }
  const engine::Vec3 position = GetTransform().Position();
  // The closest point is the position itself exactly when it is inside or on the surface.
  ObjectIsInside = target->ClosestPoint(position) == position;
}

}  // namespace game
