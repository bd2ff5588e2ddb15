#pragma once
// The Camera component: projection, viewport rect, draw order, culling mask, clear flags, and the
// conversions between screen, viewport and world points at the camera's current pose.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"

namespace engine {

class RenderSystem;

enum class ClearFlags {
  SolidColor,  ///< colour and depth cleared (the main camera)
  DepthOnly,   ///< draws over earlier cameras (mini-map, controls layer)
  Nothing,
};

/// Views the scene from its object's world position and rotation (+Z forward, +Y up; scale ignored).
/// Registered with the engine's RenderSystem while enabled: enabled cameras draw in order of `depth`
/// and drive the visibility events. Screen size comes from the RenderSystem (window drawable size, or
/// `--screen WxH` headless); without one it is 1280×720.
class Camera : public Component {
 public:
  /// Projection, clip planes and the normalised viewport rect (x, y, width, height from the bottom
  /// left; the mini-map is e.g. {0.72, 0.02, 0.26, 0.26}).
  Lens lens;
  /// Cameras draw from the lowest depth to the highest.
  float depth = 0;
  /// Bit `1 << layer` set: objects on that layer are drawn and can become visible to this camera.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  /// Used with ClearFlags::SolidColor.
  Vec4 backgroundColor{0.55f, 0.7f, 0.85f, 1.0f};
  /// With ClearFlags::SolidColor and a perspective lens: a sky gradient instead of the flat colour,
  /// the sun's shadows and haze into the distance (RenderSettings holds their colours). The world
  /// cameras set it; flat layers (mini-map, controls) leave it off.
  bool outdoor = false;

  // Shorthands for the lens.
  void SetPerspective(float fieldOfViewDegrees, float nearClip = 0.3f, float farClip = 1000.0f);
  void SetOrthographic(float halfHeight, float nearClip = 0.3f, float farClip = 1000.0f);
  void SetViewport(Rect normalised) { lens.viewport = normalised; }
  bool Orthographic() const { return lens.projection == Projection::Orthographic; }

  /// The camera as it stands now on the current screen (matrices and conversions).
  CameraView View() const;
  /// Screen size in pixels.
  Vec2 ScreenSize() const;
  /// This camera's rectangle in pixels.
  Rect PixelRect() const { return View().PixelRect(); }
  int PixelWidth() const { return static_cast<int>(PixelRect().width); }
  int PixelHeight() const { return static_cast<int>(PixelRect().height); }

  /// World → screen pixels (bottom-left origin); z = distance in front of the camera (world units).
  Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }
  /// Screen pixels at depth z (world units in front of the camera) → world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorldPoint(screen); }
  /// World → viewport (0..1 across this camera's rect); z = distance in front.
  Vec3 WorldToViewportPoint(Vec3 world) const { return View().WorldToViewportPoint(world); }
  Vec3 ViewportToWorldPoint(Vec3 viewport) const { return View().ViewportToWorldPoint(viewport); }
  /// Ray from the near plane through a screen point, unit direction.
  Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(Vec2 viewport) const { return View().ViewportPointToRay(viewport); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int slot_ = -1;
  // The last view built and what it was built from: markers and pointers ask for it many times a
  // frame while the camera stands still, and building one inverts a matrix.
  struct ViewInputs {
    Lens lens;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec2 screen{0.0f};
  };
  mutable std::optional<CameraView> view_;
  mutable ViewInputs viewInputs_;
};

}  // namespace engine
