/*
 * Turns each collider's local dimensions and the object's scale into a physics::Shape. Setters
 * store values as given, then call ShapeChanged(); signs and too-small heights are dealt with in
 * MakeShape.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

physics::Shape BoxCollider::MakeShape(Vec3 scale) const {
  physics::Shape s;
  s.type = physics::ShapeType::Box;
  // A mirroring scale still gives positive extents: size (2, 1, 1) at scale (-3, 1, 1) becomes (3,
  // 0.5, 0.5).
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

physics::Shape SphereCollider::MakeShape(Vec3 scale) const {
  const Vec3 a = glm::abs(scale);
  physics::Shape s;
  s.type = physics::ShapeType::Sphere;
  s.radius = std::abs(radius_) * std::max({a.x, a.y, a.z});
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

physics::Shape CapsuleCollider::MakeShape(Vec3 scale) const {
  const Vec3 a = glm::abs(scale);
  physics::Shape s;
  s.type = physics::ShapeType::Capsule;
  s.radius = std::abs(radius_) * std::max(a.x, a.z);
  // Clamping to the two caps keeps halfSegment from going negative: at scale 1, radius 0.5 with
  // height 2 gives 0.5, with height 0.6 gives 0.
  const float height = std::max(std::abs(height_) * a.y, 2 * s.radius);
  s.halfSegment = height * 0.5f - s.radius;
  return s;
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

physics::Shape MeshCollider::MakeShape(Vec3 scale) const {
  physics::Shape s;
  s.type = physics::ShapeType::Mesh;
  s.mesh = mesh_;
  s.meshScale = scale;
  return s;
}

}  // namespace engine
