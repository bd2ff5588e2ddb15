/*
 * Steers a rigid body with one finger that must first land on a pad collider. Update follows that
 * finger and stores its base and current points, and FixedUpdate turns them into motion at the
 * physics rate. FingerID links the two: while it is -1 the body neither advances nor turns.
 */
#include "game/controls/four_way_touch.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/controls/steering.h"

namespace game {

void FourWayTouch::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  for (const engine::Touch& touch : engine::Input::Touches()) {
    // Only a touch in its first frame can start steering, so only those need the ray.
    if (touch.phase == engine::TouchPhase::Began && PlayerMoveRotColl) {
      engine::Collider* hit = engine::TouchButtons::Pick(*cam, touch.position, kPadRayLength);
      if (hit && hit == PlayerMoveRotColl.Get()) {
        FingerID = touch.fingerId;
        pointA = JoystickWorldPoint(*cam, touch.position);
        ShowJoystickBase(JoystickMainObjT.Get(), JoystickMainObjGO.Get(), pointA);
      }
    }
    if (touch.phase == engine::TouchPhase::Moved && touch.fingerId == FingerID)
      pointB = JoystickWorldPoint(*cam, touch.position);
    // A cancelled touch releases as well, otherwise the body would keep running with no finger
    // down.
    if ((touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) &&
        touch.fingerId == FingerID) {
      FingerID = -1;
      engine::SetActiveIfLive(JoystickMainObjGO, false);
    }
  }
}

void FourWayTouch::FixedUpdate() {
  if (FingerID == -1) return;
  // Taken before the body check because the call also places the thumb, which so follows the
  // finger even without a body.
  const engine::Vec3 v = StickVector(pointA, pointB, JoystickThumb.Get());
  engine::Rigidbody* body = PlayerRB.Get();
  if (!body) return;
  const float dt = engine::Time::FixedDeltaTime();
  body->MovePosition(body->Position() + body->GetTransform().Forward() * speed * dt);
  // The stick's y becomes world z, so pushing up the screen faces the body along +z.
  if (!UsingJoyStick) TurnTowards(*body, {v.x, 0.0f, v.y}, dt * speed);
}

}  // namespace game
