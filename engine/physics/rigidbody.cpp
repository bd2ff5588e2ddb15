/*
 * Keeps a body's settings and passes changes on to the world it is registered with; while
 * unregistered, setters only store the value. Velocities are read and written through the main
 * collider's simulated body, and pose reads choose between the Transform and the last step's pose.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetScene()).Register(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->RigidbodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (world_) world_->RigidbodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  gravity_ = on;
  if (world_) world_->RigidbodyChanged(*this);
}

void Rigidbody::SetConstraints(std::uint8_t constraints) {
  constraints_ = constraints;
  if (world_) world_->RigidbodyChanged(*this);
}

// Compares exactly, so even a tiny outside change to the Transform counts as a placement and takes
// precedence over the stored step pose.
bool Rigidbody::Untouched() const {
  const Transform& t = GetTransform();
  return t.Position() == expectedPosition_ && t.Rotation() == expectedRotation_;
}

Vec3 Rigidbody::Position() const {
  return showing_ && Untouched() ? stepPosition_ : GetTransform().Position();
}
Quat Rigidbody::Rotation() const {
  return showing_ && Untouched() ? stepRotation_ : GetTransform().Rotation();
}

void Rigidbody::SetInterpolate(bool on) {
  if (interpolate_ == on) return;
  // Puts the simulated pose back first; otherwise the trailing shown pose would become the body's
  // real one. A Transform set by other code is left alone.
  if (!on && showing_ && Untouched()) GetTransform().SetPositionAndRotation(stepPosition_, stepRotation_);
  interpolate_ = on;
  poseValid_ = showing_ = false;
}

// Null unless the collider still exists, is in this body's world and has a simulated body; the
// velocity methods depend on all three.
Collider* Rigidbody::MainCollider() const {
  Collider* c = main_.Get();
  return c && c->world_ == world_ && c->body_ ? c : nullptr;
}

Vec3 Rigidbody::Velocity() const {
  if (Collider* c = MainCollider()) return c->world_->GetSpace().Velocity(c->body_);
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  // Without a physical shape the call is dropped, and `velocity_` stays as it was.
  if (Collider* c = MainCollider()) c->world_->GetSpace().SetVelocity(c->body_, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
  if (Collider* c = MainCollider()) return c->world_->GetSpace().AngularVelocity(c->body_);
  return Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (Collider* c = MainCollider()) c->world_->GetSpace().SetAngularVelocity(c->body_, velocity);
}

}  // namespace engine
