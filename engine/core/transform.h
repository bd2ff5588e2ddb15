#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/float_bits.h"
#include "engine/core/math.h"

namespace engine {

class Object;

/// Every Object owns exactly one Transform (it is not a component and cannot be removed).
/// World values are computed from the parent chain when first read after a change and kept until
/// the local pose of this transform or of a parent changes, or the parent does (reading a world
/// value that has not changed is a load). Setters keep children attached.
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
  // Setting the value a transform already holds (bit for bit) is no change: the world caches of
  // its subtree stay (animation writes every bound channel every frame, most of them unchanged).
  void SetLocalPosition(Vec3 p) { Store(localPosition_, p); }
  void SetLocalRotation(Quat q) { Store(localRotation_, glm::normalize(q)); }
  void SetLocalScale(Vec3 s) { Store(localScale_, s); }
  void SetLocalEulerAngles(Vec3 degrees);

  // World values (a clean cached value is read inline).
  Vec3 Position() const {
    if (!parent_) return localPosition_;
    return !worldDirty_ && (cached_ & kHasPosition) ? worldPosition_ : ComputePosition();
  }
  Quat Rotation() const {
    if (!parent_) return localRotation_;
    return !worldDirty_ && (cached_ & kHasRotation) ? worldRotation_ : ComputeRotation();
  }
  Vec3 LossyScale() const {
    if (!parent_) return localScale_;
    return !worldDirty_ && (cached_ & kHasScale) ? worldScale_ : ComputeScale();
  }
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
  Mat4 LocalToWorld() const {
    return !worldDirty_ && (cached_ & kHasMatrix) ? localToWorld_ : ComputeMatrix();
  }
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Directions ignore position and scale.
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  /// Changes (grows) every time the world pose may have changed: a cache of something computed from
  /// the world pose stays good while this reads the same.
  std::uint64_t WorldVersion() const {
    CleanWorld();  // from here on a change marks it dirty again, and that moves the version
    return worldVersion_;
  }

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
  /// Drops the cached world values of this transform and its subtree. A dirty transform's subtree
  /// is dirty already (a clean transform always has a clean parent), so the walk stops there.
  void MarkWorldDirty() {
    if (!worldDirty_) MarkSubtreeDirty();
  }
  // Bit for bit, component by component: -0 and 0 differ, a NaN matches only the same bits.
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    for (typename V::length_type i = 0; i < V::length(); ++i)
      if (FloatBits(a[i]) != FloatBits(b[i])) return false;
    return true;
  }
  template <class V>
  void Store(V& local, const V& value) {
    if (SameBits(local, value)) return;
    local = value;
    MarkWorldDirty();
  }
  void MarkSubtreeDirty();
  /// Makes this transform and its parents clean (their cached values then start empty).
  void CleanWorld() const {
    if (worldDirty_) CleanChain();
  }
  void CleanChain() const;
  Vec3 ComputePosition() const;
  Quat ComputeRotation() const;
  Vec3 ComputeScale() const;
  Mat4 ComputeMatrix() const;

  enum : std::uint8_t { kHasPosition = 1, kHasRotation = 2, kHasScale = 4, kHasMatrix = 8 };

  Object& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};  // w, x, y, z: identity
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // World values as of the last read; each one is valid when clean and its bit is in `cached_`.
  // They are computed exactly as the uncached chain walk would, so results are bit-identical.
  mutable bool worldDirty_ = true;
  mutable std::uint8_t cached_ = 0;
  std::uint64_t worldVersion_ = 0;
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
};

}  // namespace engine
