#pragma once
// How a steering touch turns into a heading. The main camera stands on the +z side of the player
// looking back at it, so screen right is world −x and screen up is world −z: both controls negate.
#include "engine/core/math.h"

namespace game {

/// Depth of the joystick graphics in the controls camera's world space.
inline constexpr float kJoystickDepth = 9.1f;

/// Touch control: the heading from the finger's movement since the last frame, in pixels.
engine::Vec3 TouchDirection(engine::Vec2 deltaPixels);

struct JoystickReading {
  engine::Vec3 thumb;      ///< where the thumb goes, controls-camera world space, at the base's depth
  engine::Vec3 direction;  ///< the heading; any deflection steers at full speed
};
/// Joystick control: base at `pointA`, finger at `pointB` (x and y count); the thumb stays within a
/// circle of radius 1 around the base.
JoystickReading ReadJoystick(engine::Vec3 pointA, engine::Vec3 pointB);

}  // namespace game
