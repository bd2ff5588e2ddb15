#pragma once
// The engine module that steps every scene's PhysicsWorld at each fixed step.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Engine;

class PhysicsSystem : public System {
 public:
  /// The engine's physics module, added on first call. Call it at start-up: a world created later
  /// installs it too, but adding a module while the engine walks its modules is not safe.
  static PhysicsSystem& Install(Engine& engine);

  /// Steps each world, in the order the worlds were created (persistent scene usually first).
  void FixedStep(float fixedDeltaTime) override;
  /// Interpolated bodies go back to their simulated poses before the steps, and are shown between
  /// their last two steps after them (see Rigidbody::SetInterpolate).
  void BeforeFixedSteps() override;
  void AfterFixedSteps(float stepFraction) override;

  /// Nearest hit over every scene's world (see PhysicsWorld::Raycast): a touch ray sees the
  /// persistent scene's buttons as well as the level's.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  /// The layer matrix of every world, present and future (a world may still set its own).
  void SetCollisionMatrix(const CollisionMatrix& matrix);
  const CollisionMatrix& GetCollisionMatrix() const { return matrix_; }

  const std::vector<PhysicsWorld*>& Worlds() const { return worlds_; }

 private:
  friend class PhysicsWorld;
  void MigrateAll();
  std::vector<PhysicsWorld*> worlds_;
  CollisionMatrix matrix_ = CollisionMatrix::Defaults();
};

/// Nearest hit over every loaded scene of the current engine (PhysicsSystem::Raycast).
std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
/// Point of `collider` nearest to `point` (Collider::ClosestPoint).
Vec3 ClosestPoint(const Collider& collider, Vec3 point);

}  // namespace engine
