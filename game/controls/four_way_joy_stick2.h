#pragma once
// A joystick driven by the primary pointer (mouse button 0 or the first finger), anywhere on the
// screen: the body slides in the stick direction at a speed proportional to the deflection and
// turns towards it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class FourWayJoyStick2 : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> PlayerRB;  ///< the body that is moved
  float speed = 3;          ///< speed at full deflection (units per second) and turning rate factor
  bool touchStart = false;  ///< true while the primary pointer button is held
  engine::Vec3 pointA{0.0f}, pointB{0.0f};     ///< base and pointer points, controls camera's world
  engine::Handle<engine::Camera> ControlsCam;  ///< converts pointer positions
  engine::Handle<engine::Object> JoystickMainObjGO;
  engine::Handle<engine::Object> JoystickMainObjT;  ///< the base's transform (its object)
  engine::Handle<engine::Object> JoystickThumb;     ///< the thumb's transform (its object)

 protected:
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
