#pragma once
// Whether two convex primitives overlap, for trigger pairs that only ask "do they touch": no
// contact points, normals or depths. Internal to engine/physics; no Bullet types, so it can be
// tested against Bullet's own answers.
#include <glm/mat3x3.hpp>

#include "engine/core/math.h"

namespace engine::physics {

/// A core grown by a rounding radius, placed in the world: a sphere is a point grown by its radius,
/// a capsule a segment along its local Y, a box a box (grown by Bullet's margin where Bullet tests
/// it so).
struct Primitive {
  enum class Core : unsigned char { Point, Segment, Box };
  Core core = Core::Point;
  Vec3 half{0.0f};  // Box: half extents; Segment: y is half its length
  float round = 0;  // rounding radius, world units
  Vec3 origin{0.0f};
  glm::mat3 axes{1.0f};  // columns: the local axes in world space (orthonormal)
};

/// How far apart the two shapes are (world units): the distance between the cores less both
/// roundings, or for two boxes the widest gap along a separating axis. <= 0: they touch or overlap.
/// Two boxes must have no rounding (none is made so: Bullet's box-box test uses the full box).
float Gap(const Primitive& a, const Primitive& b);

}  // namespace engine::physics
