/*
 * Turns a pointer drag into movement. Update stores the press point, the current point and whether
 * the button is held; FixedUpdate reads these to move and turn the body, or hides the stick once
 * the button is released.
 */
#include "game/controls/four_way_joy_stick2.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/controls/steering.h"

namespace game {

void FourWayJoyStick2::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  const engine::Vec2 pointer(engine::Input::MousePosition());
  if (engine::Input::GetMouseButtonDown(0)) {
    pointA = JoystickWorldPoint(*cam, pointer);
    ShowJoystickBase(JoystickMainObjT.Get(), JoystickMainObjGO.Get(), pointA);
  }
  touchStart = engine::Input::GetMouseButton(0);
  if (touchStart) pointB = JoystickWorldPoint(*cam, pointer);
}

void FourWayJoyStick2::FixedUpdate() {
  if (!touchStart) {
    engine::SetActiveIfLive(JoystickMainObjGO, false);
    return;
  }
  const engine::Vec3 v = StickVector(pointA, pointB, JoystickThumb.Get());
  engine::Rigidbody* body = PlayerRB.Get();
  if (!body) return;
  const float dt = engine::Time::FixedDeltaTime();
  // The stick's vertical axis becomes world z, so the stick never changes the body's height.
  const engine::Vec3 d{v.x, 0.0f, v.y};
  body->MovePosition(body->Position() + d * speed * dt);
  TurnTowards(*body, d, dt * speed);
}

}  // namespace game
