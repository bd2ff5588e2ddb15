#pragma once
// The collider shapes. Dimensions are in the object's local units and scale with its transform.
#include <memory>

#include "engine/physics/collider.h"

namespace engine {

/// A box of `size` (full edge lengths) around Center().
class BoxCollider : public Collider {
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 protected:
  physics::Shape MakeShape(Vec3 scale) const override;

 private:
  Vec3 size_{1.0f};
};

/// A sphere; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  physics::Shape MakeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

/// A capsule standing along the object's local Y: `height` is the full height, caps included
/// (at least 2 * radius). The larger of the X and Z scales scales the radius, Y scales the height.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

 protected:
  physics::Shape MakeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

/// Static level geometry from triangles (surfaces only: nothing is "inside" a mesh). On a dynamic
/// rigid body it acts as kinematic (Bullet cannot simulate a concave mesh).
class MeshCollider : public Collider {
 public:
  /// The collider keeps a reference to `mesh` and never modifies it; share one mesh among colliders.
  /// Triangles with an index out of range are ignored.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& Mesh() const { return mesh_; }

 protected:
  physics::Shape MakeShape(Vec3 scale) const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
