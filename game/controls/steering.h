#pragma once
// What the stand-alone steering components share: joystick points in the controls camera's world,
// the clamp of a stick vector, and the gradual turn of a rigid body.
#include "engine/core/math.h"

namespace engine {
class Camera;
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

/// Depth (world z) at which the joystick graphics sit in front of the controls camera.
inline constexpr float kJoystickDepth = 9.1f;

/// The world point of a screen position (pixels) through `camera`, at depth 0, with z replaced by
/// kJoystickDepth.
engine::Vec3 JoystickWorldPoint(const engine::Camera& camera, engine::Vec2 screen);

/// `v` with its length limited to at most 1 (a shorter vector is kept as it is: no dead zone).
engine::Vec3 ClampLength1(engine::Vec3 v);

/// The stick vector ClampLength1(`pointB` − `pointA`), with `thumb` (if any) placed at `pointA` +
/// that vector, at kJoystickDepth.
engine::Vec3 StickVector(engine::Vec3 pointA, engine::Vec3 pointB, engine::Object* thumb);

/// A steering press: places `baseTransform` (if any) at `at` and shows `base` (if any).
void ShowJoystickBase(engine::Object* baseTransform, engine::Object* base, engine::Vec3 at);

/// The rotation a fraction `factor` of the way (spherically, clamped to 0..1) from `current`
/// towards facing along `direction` with world up as up. The zero direction faces world +z.
engine::Quat TurnedTowards(engine::Quat current, engine::Vec3 direction, float factor);

/// Turns `body` (MoveRotation) towards `direction` by `factor`, from its current rotation.
void TurnTowards(engine::Rigidbody& body, engine::Vec3 direction, float factor);

}  // namespace game
