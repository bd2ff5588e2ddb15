#pragma once
// The render layers the game's cameras split the scene by, the participants' body sizes that both
// the templates and the rules read, and how far a button press reaches.
#include "engine/core/math.h"

namespace game {

/// Layer of the mini-map pointers: seen by the mini-map camera only.
inline constexpr int kLayerPointers = 11;
/// Layer of the heads-up display: seen by the controls camera only.
inline constexpr int kLayerControls = 12;

/// Size of every detection volume, units.
inline constexpr engine::Vec3 kDetectionSize{8.0f, 1.0f, 8.0f};
/// Body capsule, units.
inline constexpr float kBodyRadius = 0.5f;
inline constexpr float kBodyHeight = 2.0f;

/// How far a press's ray reaches from the controls camera, world units: the panels of a level, and
/// the main menu's own buttons (a shorter ray, so panels in front of the menu take the press).
inline constexpr float kButtonRayLength = 30.0f;
inline constexpr float kMainMenuButtonRayLength = 10.0f;

}  // namespace game
