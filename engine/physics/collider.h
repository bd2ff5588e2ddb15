#pragma once
// Base of the collider components: a shape that follows its object and takes part in contacts,
// trigger events and ray casts while enabled and active in the hierarchy.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/shape.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics {
struct Body;
}

/// Follows its object's world pose and scale (parents included), read at each physics step and
/// before each ray cast. Its layer is the object's layer, its tag the object's tag, both read when
/// used. Attached to the nearest enabled Rigidbody on its object or a parent (see Rigidbody);
/// without one it is static: it may still be moved, but never pushes.
///
/// Trigger events (OnTriggerEnter / Stay / Exit) go to the components of this collider's object
/// and of its rigid body's object, with the other collider as argument:
///  - at least one of the two colliders is a trigger, their layers meet (PhysicsWorld matrix), they
///    are not parts of the same rigid body, and not both static;
///  - Enter in the first step they overlap (also when one was enabled or spawned already inside),
///    Stay in every later step, Exit in the first step they no longer do;
///  - disabling a collider or deactivating its object ends its contacts: each side that was told of
///    the enter gets the Exit in the next step, if its object is still active; enabling it again
///    while inside gives a fresh Enter;
///  - destroying a collider or its object ends its contacts without Exit on either side;
///  - events are collected during the step and delivered after it, ordered by pair (colliders in the
///    order they first took part) and, within a pair, the earlier collider's side first; an
///    Enter or Stay is dropped when, at its turn, either collider is disabled, inactive or being
///    destroyed (so of two bodies touching one pick-up in a step only the first gets it if it
///    switches the pick-up off); a receiver switched off by an earlier handler gets nothing.
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps but never pushes or is pushed. Takes effect at once.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// A solid-only collider pushes and is pushed but takes part in no trigger event and is never paired
  /// with a trigger: a character's wall-stopping shape beside its own trigger volume, so contacts
  /// are reported once, by the volume. No effect on a trigger. Takes effect at once.
  bool IsSolidOnly() const { return solidOnly_; }
  void SetSolidOnly(bool solidOnly);
  /// Offset of the shape from the object's origin, in the object's local space (scaled with it).
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);

  /// The rigid body this collider moves with, or nullptr (static). Valid until the end of the frame.
  Rigidbody* AttachedRigidbody() const;
  /// Point of this collider nearest to `point` (world), from its object's current pose: the point
  /// itself when inside a box, sphere or capsule; always on the surface for a mesh.
  Vec3 ClosestPoint(Vec3 point) const;

 protected:
  /// The shape in world units for an object of world scale `scale` (centre excluded).
  virtual physics::Shape MakeShape(Vec3 scale) const = 0;
  /// Subclasses call this when a dimension changes.
  void ShapeChanged() { shapeDirty_ = true; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  physics::Pose BodyPose(Vec3 position, Quat rotation, Vec3 scale) const;

  bool trigger_ = false;
  bool solidOnly_ = false;
  Vec3 center_{0.0f};
  bool shapeDirty_ = true;
  // Bookkeeping of the world (see PhysicsWorld).
  PhysicsWorld* world_ = nullptr;
  physics::Body* body_ = nullptr;
  int slot_ = -1;  // index in the world's list of simulated colliders
  Handle<Rigidbody> attached_;
  bool main_ = false;  // the shape of its rigid body
  Vec3 lastScale_{0.0f};
  Vec3 lastPosition_{0.0f};
  Quat lastRotation_{1, 0, 0, 0};
  int lastLayer_ = -1;
  std::uint64_t lastVersion_ = ~std::uint64_t{0};  // the Transform's WorldVersion at the last sync
};

}  // namespace engine
