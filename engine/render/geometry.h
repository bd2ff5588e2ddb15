#pragma once
// Small geometric value types shared by rendering, cameras, visibility and picking.
#include <array>

#include "engine/core/math.h"

namespace engine {

/// Axis-aligned box in world (or local) units, stored as centre and half-size.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  ///< half the size along each axis, never negative

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;
  /// Grows the box to hold `p`.
  void Encapsulate(Vec3 p);
  /// The box that holds this box after transforming it by `m` (a rotated box grows to stay axis-aligned).
  Bounds Transformed(const Mat4& m) const;
};

/// A half-line; `direction` is unit length when made by a camera.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Rectangle with origin at the bottom left; used both normalised (viewport rect) and in pixels.
struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

/// Six planes (left, right, bottom, top, near, far) whose normals point inwards, from a view-projection
/// matrix in GL clip conventions.
class Frustum {
 public:
  static Frustum FromViewProjection(const Mat4& viewProjection);
  /// True unless the box lies wholly outside one plane (conservative: boxes near corners may pass).
  bool Intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace engine
