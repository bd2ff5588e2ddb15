#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered children.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Object;

/// Every Object owns exactly one Transform (it is not a component and cannot be removed).
/// World values are computed from the parent chain on demand; setters keep children attached.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return owner_; }

  // Local values (relative to the parent; world values for a root).
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalEulerAngles(Vec3 degrees);

  // World values.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  void SetPositionAndRotation(Vec3 world, Quat rotation);

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  /// Turns so that +Z points at `target` (world point), +Y towards `worldUp`.
  void LookAt(Vec3 target, Vec3 worldUp = kUp);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  /// Rotates by Euler degrees about the local axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * FromEuler(degrees)); }

  /// Local → world matrix (translation, rotation, scale through every parent).
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Directions ignore position and scale.
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  /// Re-parents (nullptr makes a root). With `worldPositionStays` the world pose is kept, otherwise
  /// the local values are kept. Refuses (returns false) to parent to itself or a descendant, or
  /// across scenes.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const;
  /// First direct child with this name, or nullptr. A '/'-separated path descends.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& Root();
  const std::vector<Transform*>& Children() const { return children_; }

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();

  Object& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};  // w, x, y, z: identity
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
