/*
 * Turns screen positions into stick vectors and stick vectors into gradual body turns, with no
 * state of its own. Points from JoystickWorldPoint share one fixed depth, so the difference
 * StickVector takes between two of them has no z part.
 */
#include "game/controls/steering.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace game {

engine::Vec3 JoystickWorldPoint(const engine::Camera& camera, engine::Vec2 screen) {
  engine::Vec3 p = camera.ScreenToWorldPoint({screen, 0.0f});
  p.z = kJoystickDepth;
  return p;
}

engine::Vec3 ClampLength1(engine::Vec3 v) {
  const float length = glm::length(v);
  // Dividing only above 1 also spares the zero vector a division by zero: (3, 4, 0) becomes (0.6,
  // 0.8, 0).
  return length > 1.0f ? v / length : v;
}

engine::Vec3 StickVector(engine::Vec3 pointA, engine::Vec3 pointB, engine::Object* thumb) {
  const engine::Vec3 v = ClampLength1(pointB - pointA);
  if (thumb) thumb->GetTransform().SetPosition({v.x + pointA.x, v.y + pointA.y, kJoystickDepth});
  return v;
}

void ShowJoystickBase(engine::Object* baseTransform, engine::Object* base, engine::Vec3 at) {
  if (baseTransform) baseTransform->GetTransform().SetPosition(at);
  if (base) base->SetActive(true);
}

engine::Quat TurnedTowards(engine::Quat current, engine::Vec3 direction, float factor) {
  const engine::Quat target = engine::LookRotation(direction, engine::kUp);
  // Clamped, so a large step time or speed arrives at the target rather than swinging past it.
  return glm::normalize(glm::slerp(current, target, std::clamp(factor, 0.0f, 1.0f)));
}

void TurnTowards(engine::Rigidbody& body, engine::Vec3 direction, float factor) {
  body.MoveRotation(TurnedTowards(body.Rotation(), direction, factor));
}

}  // namespace game
