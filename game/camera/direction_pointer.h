#pragma once
// A mini-map pointer at a target (agent, flag point, area). Built as the target's first child and
// moved onto the player by the organizer, it keeps its target for good. Every frame it turns
// towards the target and puts its arrow on the target's spot of the mini-map, or on a band just
// inside the mini-map's edge, in the target's direction, while the target is outside the view;
// when nothing draws (headless) it leaves both, as no rule reads them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class DirectionPointer : public engine::Component {
 public:
  engine::Handle<engine::Object> ThisTransform;  ///< the pointer's own object; set by the template
  engine::Handle<engine::Object> Target;         ///< what it points at; set by the template, kept for good
  /// The camera it places its arrow for: the mini-map camera's, taken on the first frame (the
  /// template's camera stays when the level has no mini-map follower).
  engine::Handle<engine::Camera> MiniMapCamera;
  engine::Handle<engine::Object> PointerArrow;  ///< the arrow placed on the mini-map; switched by the markers

  /// Band inside the view's edge where the arrow of a target outside the view goes (viewport units).
  static constexpr float kEdgeBand = 0.05f;

  /// Where the arrow goes this frame, in world space (the target's own position while the target is
  /// inside the mini-map's view). Without a camera or a target: the arrow's current position.
  engine::Vec3 PointTowardsTarget() const;
  /// The viewport point the arrow takes for a target at viewport point `v`: each axis clamped on
  /// its own to the band; z (the depth) kept.
  static engine::Vec3 ClampToView(engine::Vec3 v);

 protected:
  void Start() override;
  /// After the frame's movement (the player carries the pointers), so the arrows sit where the
  /// targets are drawn.
  void LateUpdate() override;
};

}  // namespace game
