/*
 * Measures how far apart two shapes are by taking the distance between their cores (point, segment
 * or box) and subtracting the rounding radii. Gap orders the pair by core kind, so each mixed
 * pairing is written once, and passes it to the matching distance helper. Those helpers work in
 * squared distances, leaving a single square root to Gap. Two boxes go through a separating-axis
 * test instead, which also gives negative values for overlap. The functions keep no state between
 * calls.
 */
#include "engine/physics/primitive_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::physics {

namespace {

using Core = Primitive::Core;

float Dist2(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return glm::dot(d, d);
}

// `sign` is -1 or 1 and picks the end. Rounding is not included, so a capsule's cap reaches beyond
// this point.
Vec3 SegmentEnd(const Primitive& s, float sign) { return s.origin + s.axes[1] * (sign * s.half.y); }

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length is treated as its start point; the division below would be 0/0.
  if (len2 <= 0) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance from a world point to the box core (0 inside).
float PointBoxDist2(Vec3 p, const Primitive& box) {
  const Vec3 d = p - box.origin;
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    // The axes are orthonormal, so a dot product is the coordinate in the box's frame. Only axes
    // where the point is outside add to the sum: half extents (1, 1, 1) and local (3, 0, 2) give 4
    // + 0 + 1 = 5.
    const float local = glm::dot(d, box.axes[i]);
    const float out = std::abs(local) - box.half[i];
    if (out > 0) sum += out * out;
  }
  return sum;
}

float PointCoreDist2(Vec3 p, const Primitive& c) {
  switch (c.core) {
    case Core::Point:
      return Dist2(p, c.origin);
    case Core::Segment:
      return Dist2(p, ClosestOnSegment(p, SegmentEnd(c, -1), SegmentEnd(c, 1)));
    case Core::Box:
      return PointBoxDist2(p, c);
  }
  return 0;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDist2(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  // Segments shorter than about 1e-6 are handled as points, which keeps the divisions by `a` and
  // `e` away from zero.
  if (a <= 1e-12f && e <= 1e-12f) return Dist2(p1, p2);
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have a zero denominator and many equally near pairs, so s = 0 serves as
      // a start and `t` is worked out from it.
      s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // This `t` is best for the chosen `s` on the endless second line. When it falls outside 0..1
      // it is pinned to that end, and `s` has to be solved again for the pinned point.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return Dist2(p1 + d1 * s, p2 + d2 * t);
}

// The squared distance from a point of the segment to a box is convex along the segment: a golden
// section search finds its least value far below float precision in 60 steps.
float SegmentBoxDist2(Vec3 p, Vec3 q, const Primitive& box) {
  // The search below probes only inside the segment, so the ends are tested here.
  if (PointBoxDist2(p, box) == 0 || PointBoxDist2(q, box) == 0) return 0;
  constexpr double kRatio = 0.6180339887498949;
  double lo = 0, hi = 1;
  auto at = [&](double t) { return PointBoxDist2(p + (q - p) * static_cast<float>(t), box); };
  double x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Stops at the first probe touching the box, since no distance is below 0. Each round keeps
  // 0.618 of the interval and reuses one old probe, so it costs one new evaluation.
  for (int i = 0; i < 60 && f1 > 0 && f2 > 0; ++i) {
    // By convexity the least value cannot lie beyond `x2` when `f1` is no larger than `f2`, so
    // that part is dropped.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1, f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2, f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min(f1, f2);
}

// Separating axes of two boxes (Ericson 4.4.1): the largest separation along any of the 15 axes
// (face normals, then edge pairs; near-parallel edge pairs give no axis of their own).
float BoxesGap(const Primitive& a, const Primitive& b) {
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cosines between the axes of both boxes; they let b's extents be projected onto a's axes
      // without building corners.
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      ar[i][j] = std::abs(r[i][j]);
    }
  const Vec3 d = b.origin - a.origin;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vec3& ea = a.half;
  const Vec3& eb = b.half;
  float gap = -std::numeric_limits<float>::infinity();
  // On a face normal of `a`, the gap is the centre distance less both projected half sizes:
  // aligned boxes of half extent 1 with centres 3 apart give 3 - (1 + 1) = 1.
  for (int i = 0; i < 3; ++i)
    gap = std::max(gap, std::abs(t[i]) - (ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]));
  for (int j = 0; j < 3; ++j)
    gap = std::max(gap, std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) -
                            (ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]));
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      // For unit axes this is the sine of their angle. Rounding can push the cosine slightly past
      // 1, hence the clamp before the root.
      const float length = std::sqrt(std::max(0.0f, 1 - r[i][j] * r[i][j]));  // |a_i x b_j|
      if (length < 1e-4f) continue;
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      // The cross product is not unit length, so dividing by its length turns the result into
      // world units comparable with the face gaps.
      gap = std::max(gap, (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - (ra + rb)) / length);
    }
  }
  return gap;
}

}  // namespace

float Gap(const Primitive& first, const Primitive& second) {
  const Primitive* a = &first;
  const Primitive* b = &second;
  // Relies on the enum order Point, Segment, Box: afterwards `b` is never a simpler core than `a`,
  // and the switch needs no mirrored cases.
  if (a->core > b->core) std::swap(a, b);
  const float reach = a->round + b->round;
  switch (a->core) {
    case Core::Point:
      // Spheres of radius 1 and 0.5 with centres 2 apart give 2 - 1.5 = 0.5.
      return std::sqrt(PointCoreDist2(a->origin, *b)) - reach;
    case Core::Segment:
      if (b->core == Core::Segment)
        return std::sqrt(SegmentSegmentDist2(SegmentEnd(*a, -1), SegmentEnd(*a, 1), SegmentEnd(*b, -1),
                                             SegmentEnd(*b, 1))) -
               reach;
      return std::sqrt(SegmentBoxDist2(SegmentEnd(*a, -1), SegmentEnd(*a, 1), *b)) - reach;
    case Core::Box:
      // Both are boxes here, and `reach` is left out because box pairs carry no rounding.
      return BoxesGap(*a, *b);
  }
  return 0;
}

}  // namespace engine::physics
