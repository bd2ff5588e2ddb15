#pragma once
// One scene's physics: its colliders and rigid bodies, the step, trigger events and queries.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Engine;
namespace physics {
class Space;
enum class TriggerPhase : std::uint8_t;
}  // namespace physics

struct RaycastHit {
  Collider* collider;  ///< valid until the end of the frame (nothing is freed before then)
  Vec3 point;          ///< world point hit
  Vec3 normal;         ///< surface normal there, unit length
  float distance;      ///< from the ray's origin, world units
};

/// Created for a scene on first use (PhysicsWorld::Of) and destroyed with it; colliders and bodies
/// join it when enabled. Each fixed step (PhysicsSystem) it reads the objects' poses, applies
/// MovePosition / MoveRotation, steps Bullet, writes dynamic bodies back to their Transforms, then
/// delivers the step's trigger events (see Collider for the rules). No game code runs inside the
/// Bullet step. Objects moved to another scene (DontDestroyOnLoad) move to that scene's world.
class PhysicsWorld : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The scene's world (created, and the PhysicsSystem installed, on first use).
  static PhysicsWorld& Of(Scene& scene) { return scene.Service<PhysicsWorld>(); }
  Scene& GetScene() const { return scene_; }

  /// Nearest collider of this scene hit by the ray within `maxDistance` (world units) whose
  /// object's layer is in `layerMask`; triggers count unless `hitTriggers` is false. A collider the
  /// ray starts inside is not hit. Colliders are synced to their objects' current poses first.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

  /// Which layers meet; starts as the PhysicsSystem's (CollisionMatrix::Defaults() unless set).
  /// Existing contacts follow at once.
  void SetCollisionMatrix(const CollisionMatrix& matrix);
  const CollisionMatrix& GetCollisionMatrix() const;
  /// World units per second squared; default (0, -9.81, 0).
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const { return gravity_; }
  /// A kinematic body that jumps further than this in one step is placed, not moved (it pushes
  /// nothing on the way). World units; default 2.
  void SetTeleportDistance(float distance) { teleportDistance_ = distance; }

  /// One physics step of `dt` seconds and its trigger events (the PhysicsSystem calls this each
  /// fixed step; tools and tests may call it directly). Ignored when called from a trigger handler.
  void Step(float dt);
  /// At the next step's trigger events, each contact in progress that reaches `receiver` (through
  /// its own colliders or as its rigid body's object) is told to it as an exit and then an enter
  /// instead of a stay, once; the contact's other receivers get their stay as usual. For a receiver
  /// that ignored enters for a while (before a start, during a pause) and now takes what already
  /// overlaps as entered, with its enters and exits still in balance. Contacts that began in that
  /// step get their plain enter.
  void ReenterContacts(Object& receiver);
  /// Colliders taking part in the simulation now.
  int ColliderCount() const;
  /// Trigger contacts currently in progress (entered, not yet exited).
  int ContactCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class PhysicsSystem;
  struct Impl;

  void TakeReenterRequests();
  void SendOrReenter(Object& receiver, physics::TriggerPhase phase, Collider& other);
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Release(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void ColliderChanged(Collider& c);
  void RigidbodyChanged(Rigidbody& rb);
  // One step's sync with the objects, by stage: which collider moves with which body, kinematic moves
  // as placements, then every collider to its object's pose, shape and layer.
  void Sync(float dt);
  void Reattach();
  void PlaceKinematicBodies(float dt);
  void SyncCollider(Collider& c, float dt);
  // After the Bullet step, in order: what MovePosition drives leave of the bodies' own velocities,
  // dynamic bodies' poses to their Transforms, then the step's trigger events.
  void FinishDrives();
  void WriteBackDynamicBodies();
  void DeliverTriggerEvents();
  void MigrateStrays();
  void RestoreInterpolated();
  void ShowInterpolated(float stepFraction);
  std::optional<RaycastHit> RaycastHere(Vec3 origin, Vec3 direction, float maxDistance,
                                        std::uint32_t layerMask, bool hitTriggers);
  physics::Space& GetSpace();

  Scene& scene_;
  std::unique_ptr<Impl> impl_;
  Vec3 gravity_{0, -9.81f, 0};
  float teleportDistance_ = 2;
};

}  // namespace engine
