/*
 * Keeps a character running forward and turns it towards the input axes. Update samples the axes
 * into Direction every frame, and FixedUpdate applies the latest sample in the physics step
 * through the handles Start took.
 */
#include "game/controls/new_character1.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "game/controls/steering.h"

namespace game {

void NewCharacter1::Start() {
  MyRB = GetObject().GetComponent<engine::Rigidbody>();
  MyTransform = GetObject();
}

void NewCharacter1::Update() {
  Direction.x = -engine::Input::GetAxis("Horizontal");
  Direction.z = -engine::Input::GetAxis("Vertical");
}

void NewCharacter1::FixedUpdate() {
  // Both are taken in Start; a body removed since leaves the character standing.
  engine::Rigidbody* body = MyRB.Get();
  engine::Object* self = MyTransform.Get();
  if (!body || !self) return;
  const float dt = engine::Time::FixedDeltaTime();
  body->MovePosition(body->Position() + self->GetTransform().Forward() * MoveSpeed * dt);
  // Skipped without input, since a zero direction would turn the body to world +z instead of
  // keeping its heading.
  if (Direction != engine::Vec3(0.0f)) TurnTowards(*body, Direction, dt * RotateSpeed);
}

}  // namespace game
