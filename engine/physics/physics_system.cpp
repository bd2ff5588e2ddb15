/*
 * Fans stepping, interpolation and ray casts out to the worlds in `worlds_`, a list each world
 * joins in its constructor and leaves in its destructor. Strays move to their scene's world before
 * a step or ray cast. Loops that can run game code or create worlds use an index, since growth
 * would invalidate iterators.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace engine {

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
  if (auto* s = engine.FindSystem<PhysicsSystem>()) return *s;
  return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::SetCollisionMatrix(const CollisionMatrix& matrix) {
  // Kept for worlds created later, whose constructor copies it; the loop overwrites any matrix a
  // world set itself.
  matrix_ = matrix;
  for (PhysicsWorld* w : worlds_) w->SetCollisionMatrix(matrix);
}

void PhysicsSystem::MigrateAll() {
  // Index loop: a migration may create the destination scene's world.
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->MigrateStrays();
}

void PhysicsSystem::BeforeFixedSteps() {
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->RestoreInterpolated();
}

void PhysicsSystem::AfterFixedSteps(float stepFraction) {
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->ShowInterpolated(stepFraction);
}

void PhysicsSystem::FixedStep(float fixedDeltaTime) {
  // Finished for all worlds first, so a collider that changed scenes is stepped in its new world.
  MigrateAll();
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->Step(fixedDeltaTime);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) {
  MigrateAll();
  std::optional<RaycastHit> best;
  for (std::size_t i = 0; i < worlds_.size(); ++i) {
    auto hit = worlds_[i]->RaycastHere(origin, direction, maxDistance, layerMask, hitTriggers);
    // Strict comparison: with distances 5, 3, 3 the second world's hit wins.
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                  bool hitTriggers) {
  // Before any world exists this adds the system and returns no hit.
  return PhysicsSystem::Install(Engine::Current())
      .Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

Vec3 ClosestPoint(const Collider& collider, Vec3 point) { return collider.ClosestPoint(point); }

}  // namespace engine
