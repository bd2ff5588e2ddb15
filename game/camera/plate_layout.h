#pragma once
// Where name plates may show on the screen: a plate gives way to the HUD and to the screen's
// edges, far plates shrink and fade, and of plates that would cover each other the nearest shows.
#include <span>

#include "engine/core/math.h"
#include "game/camera/set_position6.h"

namespace game {

/// One plate as the camera sees it this frame.
struct PlateView {
  engine::Vec2 centre{0.0f};  ///< pixels from the bottom-left corner
  engine::Vec2 size{0.0f};    ///< its box at full size, pixels
  float depth = 0;            ///< distance in front of the camera, units (<= 0: behind it)
  bool first = false;         ///< the player's own: shown before any other, wherever it stands
};

/// How a plate is to be drawn: its scale against its full size and its opacity, 0..1.
struct PlateLook {
  float scale = 1;
  float alpha = 1;
};

/// Plates nearer than this keep their full size; further ones shrink with distance down to
/// kFarPlateScale. They fade out between kPlateFadeFrom and kPlateFadeFrom + kPlateFadeOver.
inline constexpr float kNearPlateDepth = 24.0f;
inline constexpr float kFarPlateScale = 0.7f;
inline constexpr float kPlateFadeFrom = 34.0f;
inline constexpr float kPlateFadeOver = 10.0f;

/// The look each plate aims for (out[i] for plates[i]; both the same length). A plate hides
/// (alpha 0) when its box leaves the `screen`, touches one of the `hud` boxes or covers the box of
/// a plate shown before it (the player's first, then nearest first).
void LayOutPlates(std::span<const PlateView> plates, std::span<const ScreenBox> hud, engine::Vec2 screen,
                  std::span<PlateLook> out);

}  // namespace game
