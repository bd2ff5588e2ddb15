/*
 * Passes a collider's state changes on to the PhysicsWorld it is registered with: flag changes are
 * reported at once, while a new centre only marks the shape dirty.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Release(*this);
}

void Collider::SetSolidOnly(bool solidOnly) {
  if (solidOnly_ == solidOnly) return;
  solidOnly_ = solidOnly;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  shapeDirty_ = true;
}

physics::Pose Collider::BodyPose(Vec3 position, Quat rotation, Vec3 scale) const {
  // Scale applies before rotation, so the offset turns with the object: centre (1, 0, 0) at scale
  // 2, turned 90 degrees about +Y, lands at position + (0, 0, -2).
  return physics::Pose{position + rotation * (center_ * scale), rotation};
}

Rigidbody* Collider::AttachedRigidbody() const { return attached_.Get(); }

Vec3 Collider::ClosestPoint(Vec3 point) const {
  const Transform& t = GetTransform();
  const Vec3 scale = t.LossyScale();
  // Shape and pose are built afresh from the Transform, so a pending shapeDirty_ or a move since
  // the last step cannot give a stale answer.
  return physics::ClosestPoint(MakeShape(scale), BodyPose(t.Position(), t.Rotation(), scale), point);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetScene()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Release(*this);
}

}  // namespace engine
