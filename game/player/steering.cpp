/*
 * Turns touch movement and joystick deflection into flat headings, both screen axes negated.
 */
#include "game/player/steering.h"

namespace game {

engine::Vec3 TouchDirection(engine::Vec2 d) { return {-d.x, 0.0f, -d.y}; }

JoystickReading ReadJoystick(engine::Vec3 pointA, engine::Vec3 pointB) {
  engine::Vec2 v{pointB.x - pointA.x, pointB.y - pointA.y};
  const float len = glm::length(v);
  // Only a deflection longer than 1 is divided, so zero length never is.
  if (len > 1.0f) v /= len;
  return {{v.x + pointA.x, v.y + pointA.y, pointA.z}, {-v.x, 0.0f, -v.y}};
}

}  // namespace game
