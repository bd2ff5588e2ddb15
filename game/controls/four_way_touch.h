#pragma once
// A touch joystick that must begin on a steering pad: the body runs forward at a fixed speed and,
// unless joystick mode is set, turns towards the stick direction.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Collider;
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class FourWayTouch : public engine::Component {
 public:
  /// Length of the ray cast from the controls camera through a touch, units.
  static constexpr float kPadRayLength = 10.0f;

  engine::Handle<engine::Rigidbody> PlayerRB;          ///< the body that is moved
  engine::Handle<engine::Collider> PlayerMoveRotColl;  ///< where a steering touch must begin
  float speed = 3;                             ///< forward speed (units per second) and turning rate factor
  int FingerID = -1;                           ///< finger of the steering touch; −1 when none
  engine::Vec3 pointA{0.0f}, pointB{0.0f};     ///< base and finger points, controls camera's world
  engine::Handle<engine::Camera> ControlsCam;  ///< sees the pad and the joystick
  engine::Handle<engine::Object> JoystickMainObjGO;
  engine::Handle<engine::Object> JoystickMainObjT;  ///< the base's transform (its object)
  engine::Handle<engine::Object> JoystickThumb;     ///< the thumb's transform (its object)
  bool UsingJoyStick = false;                       ///< when true the body is not turned

 protected:
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
