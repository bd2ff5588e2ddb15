#pragma once
// The touch-button convention every on-screen panel uses: each touch that is in its first frame casts
// a ray from the controls camera through its screen position; only the nearest collider hit counts.
#include <cstdint>
#include <functional>

#include "engine/input/touch.h"
#include "engine/render/geometry.h"

namespace engine {

class Camera;
class Collider;
class Component;

/// The nearest collider along `ray` within `maxDistance` on `layerMask`, or nullptr. By default the
/// physics ray cast over every loaded scene (triggers included, so trigger buttons are hit).
using RayPick = std::function<Collider*(const Ray& ray, float maxDistance, std::uint32_t layerMask)>;

/// Presses of this frame, one touch at a time.
class TouchButtons {
 public:
  /// For each touch of the current frame, in order, that is in its Began frame: casts a ray from
  /// `controlsCamera` through the touch's position, up to `maxDistance` units; when it hits, calls
  /// `onPress(nearestCollider, touch)`. The next touch is cast only after that call returned, so
  /// whatever the press changed (a panel closed, a collider switched off) is already in effect for
  /// it. Stops as soon as `owner` (the calling panel, if given) or the camera is no longer active and
  /// enabled. Returns the number of presses delivered.
  ///
  ///   TouchButtons::ForEachPress(*ControlsCam, 30, [&](Collider& hit, const Touch&) {
  ///     if (&hit == PlayButtColl.Get()) StartRoutine(PressPlay());
  ///     else if (&hit == QuitButtColl.Get()) ...;
  ///   }, this);
  static int ForEachPress(const Camera& controlsCamera, float maxDistance,
                          const std::function<void(Collider& hit, const Touch& touch)>& onPress,
                          const Component* owner = nullptr, std::uint32_t layerMask = 0xFFFFFFFFu,
                          const RayPick& pick = {});

  /// As ForEachPress, but over every touch even while an overlay holds input (InputSystem::SetOverlay):
  /// for the overlay's own buttons.
  static int ForEachOverlayPress(const Camera& overlayCamera, float maxDistance,
                                 const std::function<void(Collider& hit, const Touch& touch)>& onPress,
                                 const Component* owner = nullptr, std::uint32_t layerMask = 0xFFFFFFFFu,
                                 const RayPick& pick = {});

  /// The nearest collider under one screen point through `camera` (no touch needed), or nullptr;
  /// nullptr too for a point outside the camera's pixel rectangle (a touch presses through a camera
  /// only where it draws).
  static Collider* Pick(const Camera& camera, Vec2 screenPoint, float maxDistance,
                        std::uint32_t layerMask = 0xFFFFFFFFu, const RayPick& pick = {});
};

}  // namespace engine
