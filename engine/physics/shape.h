#pragma once
// Collision shapes as plain data (no Bullet types), and the geometry the engine computes itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Triangles in a collider's local space: `indices` holds three vertex indices per triangle.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

namespace physics {

/// World placement of a shape (no scale: scale is baked into the shape's dimensions).
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, Mesh };

/// Dimensions in world units, already scaled.
struct Shape {
  ShapeType type = ShapeType::Box;
  Vec3 halfExtents{0.5f};    // Box
  float radius = 0.5f;       // Sphere, Capsule
  float halfSegment = 0.5f;  // Capsule: half the length of the axis between the cap centres (local Y)
  std::shared_ptr<const TriangleMesh> mesh;  // Mesh (shared, never modified once handed over)
  Vec3 meshScale{1.0f};                      // Mesh: applied to the vertices
  bool SameAs(const Shape& o) const {
    return type == o.type && halfExtents == o.halfExtents && radius == o.radius &&
           halfSegment == o.halfSegment && mesh == o.mesh && meshScale == o.meshScale;
  }
};

/// Point of the shape nearest to `point` (world). A point inside a box, sphere or capsule is returned
/// unchanged; a mesh is a surface, so the result is always on a triangle. An empty mesh returns `point`.
Vec3 ClosestPoint(const Shape& shape, const Pose& pose, Vec3 point);

/// Closest point to `p` on triangle (a, b, c).
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace physics
}  // namespace engine
