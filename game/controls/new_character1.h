#pragma once
// A character driven by the input axes "Horizontal" and "Vertical": it always runs forward and
// turns towards the axis direction.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class NewCharacter1 : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> MyRB;      ///< own object's rigid body, taken on the first frame
  engine::Handle<engine::Object> MyTransform;  ///< own object (its transform), taken on the first frame
  engine::Vec3 Direction{0.0f};                ///< turning target: (−Horizontal, 0, −Vertical)
  float MoveSpeed = 5;                         ///< forward speed, units per second
  float RotateSpeed = 5;                       ///< turning rate factor

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
