/*
 * Computes world poses lazily from local ones. A changed local pose or parent marks the subtree
 * dirty; the next world read cleans the chain from the root down, which empties the cached values,
 * and then fills in just the value asked for. World setters go the other way, converting through
 * the parent into local values, so the local pose is the only stored truth.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

// The version counts turns from clean to dirty, not writes: three setters in a row with no world
// read between them add 1 at most.
void Transform::MarkSubtreeDirty() {
  worldDirty_ = true;
  ++worldVersion_;
  for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::CleanChain() const {
  // Parents first: a clean transform under a dirty parent would break the rule that lets
  // MarkWorldDirty stop early.
  if (parent_) parent_->CleanWorld();
  worldDirty_ = false;
  cached_ = 0;
}

// Each cached value is the formula of the uncached walk with the parent's (cached) value in place of
// the recursive call; the position keeps its walk through the parents' local poses, because that is
// how it has always been rounded.
Vec3 Transform::ComputePosition() const {
  // Must come before the bit test, because cleaning zeroes cached_ and so rejects a stale value.
  // There is no null check on parent_ here or in the next two methods: the inline readers answer
  // for roots themselves.
  CleanWorld();
  if (!(cached_ & kHasPosition)) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    cached_ |= kHasPosition;
  }
  return worldPosition_;
}

Quat Transform::ComputeRotation() const {
  CleanWorld();
  if (!(cached_ & kHasRotation)) {
    worldRotation_ = parent_->Rotation() * localRotation_;
    cached_ |= kHasRotation;
  }
  return worldRotation_;
}

Vec3 Transform::ComputeScale() const {
  CleanWorld();
  if (!(cached_ & kHasScale)) {
    // Multiplied per axis, with rotations left out: parent (2,1,1) and local (1,3,1) give (2,3,1).
    worldScale_ = parent_->LossyScale() * localScale_;
    cached_ |= kHasScale;
  }
  return worldScale_;
}

void Transform::SetPosition(Vec3 world) {
  Store(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  // World is parent times local, so the parent's inverse goes on the left. Normalizing keeps
  // rounding errors from building up.
  Store(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world));
}

Vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Mat4 Transform::ComputeMatrix() const {
  CleanWorld();
  if (!(cached_ & kHasMatrix)) {
    // Applied right to left: scale, then rotate, then translate, as in TransformPoint. Roots do
    // reach this method, hence the parent check below.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    cached_ |= kHasMatrix;
  }
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes the chain from the root downwards, then this transform's translation, rotation and
  // scale, in that order.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero cannot be recovered; it yields 0 instead of an infinity or NaN.
  auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
  MarkWorldDirty();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && (parent->IsChildOf(*this) || &parent->owner_.GetScene() != &owner_.GetScene())) return false;
  // Read before detaching, while the old parent chain still defines them.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    // World scale 4 under a parent scale of 2 stores 2. This write bypasses Store, so the caches
    // must be marked by hand afterwards.
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    MarkWorldDirty();
  }
  // Told last, when the links and the pose are both final.
  owner_.OnParentChanged();
  return true;
}

Transform* Transform::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.Name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed descent goes on to later siblings: for "a/b", a second child named "a" is tried if
    // the first has no "b".
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, so the index counts the others only: with three siblings, 9 becomes
  // 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
