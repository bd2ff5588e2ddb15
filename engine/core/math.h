#pragma once
// Maths types shared by the engine and the game (GLM). Conventions: +X right, +Y up, +Z forward;
// a positive turn about +Y swings +Z towards +X; Euler angles are degrees, applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

/// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat FromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 ToEuler(Quat q);
/// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible; identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace engine
