/*
 * Walks a scene's objects and makes one physics body for each active collider whose kind it can
 * express as a shape. ShapeOf turns the collider and its world scale into that shape; CopyBodies
 * adds pose, layer, trigger flag and owner, puts the body in the space and then hands it to the
 * callback.
 */
#include "bench/common/bare_bodies.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace bench {

bool ShapeOf(const engine::Collider& c, engine::physics::Shape& s) {
  const engine::Vec3 a = glm::abs(c.GetTransform().LossyScale());
  using engine::physics::ShapeType;
  if (auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
    s.type = ShapeType::Box;
    s.halfExtents = glm::abs(b->Size() * a) * 0.5f;
  } else if (auto* sp = dynamic_cast<const engine::SphereCollider*>(&c)) {
    s.type = ShapeType::Sphere;
    s.radius = sp->Radius() * std::max({a.x, a.y, a.z});
  } else if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    s.type = ShapeType::Capsule;
    s.radius = cap->Radius() * std::max(a.x, a.z);
    // The height includes both caps and is never less than the diameter. At scale 1, radius 0.5
    // and height 2 give max(2, 1) * 0.5 - 0.5 = 0.5; height 0.5 gives 0, a plain sphere.
    s.halfSegment = std::max(cap->Height() * a.y, 2 * s.radius) * 0.5f - s.radius;
  } else if (auto* m = dynamic_cast<const engine::MeshCollider*>(&c)) {
    s.type = ShapeType::Mesh;
    s.mesh = m->Mesh();
    // The signed scale goes in here, not the absolute one, so a mirrored mesh keeps its mirroring.
    s.meshScale = c.GetTransform().LossyScale();
  } else {
    return false;
  }
  return true;
}

int CopyBodies(
    engine::Scene& scene, engine::physics::Space& space,
    const std::function<void(const engine::Collider&, engine::physics::Body*, engine::Vec3)>& each) {
  space.SetWorldGravity({0, -9.81f, 0});
  std::map<const engine::Rigidbody*, std::uint32_t> owners;
  int bodies = 0;
  for (const auto& o : scene.Objects()) {
    for (const auto& c : o->Components()) {
      auto* col = dynamic_cast<engine::Collider*>(c.get());
      if (!col || !col->IsActiveAndEnabled()) continue;
      engine::physics::BodyDesc d;
      if (!ShapeOf(*col, d.shape)) continue;
      const engine::Transform& t = col->GetTransform();
      const engine::Vec3 centre = t.Rotation() * (col->Center() * t.LossyScale());
      d.pose = {t.Position() + centre, t.Rotation()};
      d.trigger = col->IsTrigger();
      d.layer = o->Layer();
      if (const engine::Rigidbody* rb = col->AttachedRigidbody()) {
        d.motion = engine::physics::Motion::Kinematic;
        // Owner numbers start at 1. For a rigidbody seen before, emplace changes nothing and
        // returns the stored entry, so its later colliders get the same number.
        auto [it, fresh] = owners.emplace(rb, static_cast<std::uint32_t>(owners.size() + 1));
        d.owner = it->second;
      }
      engine::physics::Body* body = space.Create(d);
      space.SetInWorld(body, true);
      ++bodies;
      if (each) each(*col, body, centre);
    }
  }
  return bodies;
}

}  // namespace bench
