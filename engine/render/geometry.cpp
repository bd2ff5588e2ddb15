#include "engine/render/geometry.h"

#include <cmath>

namespace engine {

bool Bounds::Contains(Vec3 p) const {
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(Vec3 p) {
  const Vec3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
  *this = FromMinMax(lo, hi);
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // Arvo's method: the new half-size is |M3| * extents.
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e{0.0f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
  return {c, e};
}

Frustum Frustum::FromViewProjection(const Mat4& vp) {
  // Gribb & Hartmann: rows of the clip matrix combine into the planes. glm is column-major: m[col][row].
  auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  Frustum f;
  f.planes_[0] = row(3) + row(0);
  f.planes_[1] = row(3) - row(0);
  f.planes_[2] = row(3) + row(1);
  f.planes_[3] = row(3) - row(1);
  f.planes_[4] = row(3) + row(2);
  f.planes_[5] = row(3) - row(2);
  for (Vec4& p : f.planes_) {
    const float len = glm::length(Vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // Distance of the box's most inward corner along the plane normal.
    const float r = glm::dot(box.extents, glm::abs(n));
    if (glm::dot(n, box.center) + p.w + r < 0) return false;
  }
  return true;
}

}  // namespace engine
