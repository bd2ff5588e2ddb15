#pragma once
// A window onto what another camera shows: this camera draws exactly the part of the source camera's
// view that lies inside a world rectangle, at the same scale and place on screen, and nothing
// outside it. A scrolled list lives on a layer only this camera draws, so whatever scrolls out of
// the rectangle is neither drawn nor pressed (touch rays through a camera start only inside its rect).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Camera;

class ClipCamera : public Component {
 public:
  /// The orthographic camera whose view is windowed (it looks along its own forward axis).
  Handle<Camera> Source;
  /// The window's centre (world point on the plane the source looks at) and its full size, world units.
  Vec3 WorldCentre{0.0f};
  Vec2 WorldSize{1.0f};

  /// Places the camera on this object (same component) over the window for the current screen.
  /// Runs every LateUpdate, so a resized screen keeps the window in place; call it after moving the
  /// window within a frame.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
};

}  // namespace engine
