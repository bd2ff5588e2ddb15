/*
 * Finds the nearest point of a shape by moving the query into the shape's local frame, solving it
 * there by shape type, and turning the answer back to world space. Meshes try each triangle in
 * turn through ClosestPointOnTriangle and keep the nearest result.
 */
#include "engine/physics/shape.h"

#include <cmath>
#include <limits>

namespace engine::physics {

Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  // Voronoi-region walk (Ericson, Real-Time Collision Detection 5.1.5).
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // Nearest to edge ab, at the fraction given by the projections from both ends: d1 = 1 and d3 =
  // -3 give 1 / 4 of the way from `a` to `b`.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = va + vb + vc;
  if (denom == 0) return a;  // degenerate triangle
  // The point projects inside the face; the three values, divided by their sum, are the corner
  // weights.
  const float v = vb / denom, w = vc / denom;
  return a + ab * v + ac * w;
}

Vec3 ClosestPoint(const Shape& shape, const Pose& pose, Vec3 point) {
  const Quat inv = glm::inverse(pose.rotation);
  // Only rotation and position are undone, as the shape's dimensions already include scale.
  const Vec3 local = inv * (point - pose.position);
  Vec3 result = local;
  switch (shape.type) {
    case ShapeType::Box:
      result = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
      break;
    case ShapeType::Sphere: {
      const float d = glm::length(local);
      // Pulls an outside point back to the surface: radius 0.5 and local (2, 0, 0) scale by 0.25
      // to (0.5, 0, 0).
      if (d > shape.radius) result = local * (shape.radius / d);
      break;
    }
    case ShapeType::Capsule: {
      // The nearest point on the capsule's axis acts as the centre of a sphere, and the rest
      // follows the sphere case.
      const Vec3 axis{0, glm::clamp(local.y, -shape.halfSegment, shape.halfSegment), 0};
      const Vec3 off = local - axis;
      const float d = glm::length(off);
      if (d > shape.radius) result = axis + off * (shape.radius / d);
      break;
    }
    case ShapeType::Mesh: {
      if (!shape.mesh || shape.mesh->indices.size() < 3) return point;
      const auto& v = shape.mesh->vertices;
      const auto& idx = shape.mesh->indices;
      float best = std::numeric_limits<float>::infinity();
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Skips triangles whose indices point past the vertices, which would read out of bounds.
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
        // Vertices are scaled before measuring, because uneven scale can change which point is
        // nearest.
        const Vec3 q =
            ClosestPointOnTriangle(local, v[idx[i]] * shape.meshScale, v[idx[i + 1]] * shape.meshScale,
                                   v[idx[i + 2]] * shape.meshScale);
        const Vec3 d = q - local;
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
          best = d2;
          result = q;
        }
      }
      // Still infinite when no triangle gave a usable distance, for instance when all were
      // skipped.
      if (!std::isfinite(best)) return point;
      break;
    }
  }
  if (result == local) return point;  // inside: the very same point, not a round trip through the pose
  return pose.position + pose.rotation * result;
}

}  // namespace engine::physics
