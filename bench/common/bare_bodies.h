#pragma once
// A level's colliders copied as bare bodies into a physics space of their own: the baseline's
// Bullet world of the same map.
#include <functional>

#include "engine/core/math.h"
#include "engine/physics/physics_space.h"

namespace engine {
class Collider;
class Scene;
}  // namespace engine

namespace bench {

/// The bare shape of a collider at its transform's scale; false for kinds the copy leaves out.
bool ShapeOf(const engine::Collider& collider, engine::physics::Shape& shape);

/// Every active collider of `scene` as a body of `space` (in the world, gravity as the game's):
/// triggers stay triggers, a rigidbody's colliders become kinematic bodies sharing an owner.
/// `each` (optional) sees every body made, with its collider and the collider's centre offset
/// in world axes. Returns how many bodies were made.
int CopyBodies(engine::Scene& scene, engine::physics::Space& space,
               const std::function<void(const engine::Collider&, engine::physics::Body*,
                                        engine::Vec3 centre)>& each = {});

}  // namespace bench
