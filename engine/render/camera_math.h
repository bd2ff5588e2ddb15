#pragma once
// Camera projection maths without a scene: the Camera component and the tests share it.
//
// Screen points are pixels with the origin at the bottom left of the whole screen; viewport points are
// 0..1 across the camera's own rectangle; the z of a screen or viewport point is the distance in
// world units in front of the camera, along its forward axis.
#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

enum class Projection { Perspective, Orthographic };

/// Projection settings of a camera.
struct Lens {
  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;  ///< vertical, degrees (perspective)
  /// Degrees; when > 0 the vertical field narrows on wide screens so that the horizontal one never
  /// exceeds this (a phone held sideways would otherwise stretch things at the screen's edges).
  float maxHorizontalFieldOfView = 0.0f;
  float orthographicSize = 5.0f;  ///< half the view's height, world units (orthographic)
  float nearClip = 0.3f;          ///< world units
  float farClip = 1000.0f;        ///< world units
  Rect viewport{0, 0, 1, 1};      ///< normalised part of the screen the camera draws into
};

/// The vertical field of view, degrees, that `lens` gives at `aspect` (width / height).
float EffectiveFieldOfView(const Lens& lens, float aspect);

/// One camera at one pose on one screen: the matrices and the point conversions.
class CameraView {
 public:
  /// `position`/`rotation` are the camera's world pose (scale ignored); screen size in pixels.
  CameraView(const Lens& lens, Vec3 position, Quat rotation, Vec2 screenSize);

  /// The camera's rectangle in screen pixels (the viewport rect clipped to the screen).
  const Rect& PixelRect() const { return pixelRect_; }
  float Aspect() const { return aspect_; }
  /// World → camera space in GL conventions (camera looks down −z, +x is screen right).
  const Mat4& View() const { return view_; }
  const Mat4& ProjectionMatrix() const { return projection_; }
  const Mat4& ViewProjection() const { return viewProjection_; }
  Frustum GetFrustum() const { return Frustum::FromViewProjection(viewProjection_); }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreen(WorldToViewportPoint(world)); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewport(screen)); }
  Vec3 ScreenToViewport(Vec3 screen) const;
  Vec3 ViewportToScreen(Vec3 viewport) const;
  /// Ray from the near plane through a screen point (z ignored), direction of unit length.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

 private:
  Lens lens_;
  Vec3 position_;
  Quat rotation_;
  Rect pixelRect_;
  float aspect_ = 1;
  Mat4 view_{1.0f}, projection_{1.0f}, viewProjection_{1.0f}, cameraToWorld_{1.0f};
};

}  // namespace engine
