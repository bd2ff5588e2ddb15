#pragma once
// The Bullet world behind one scene's physics, addressed through opaque bodies. Internal to
// engine/physics (the components and tests use it); it knows nothing of scene objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/shape.h"

namespace engine::physics {

enum class Motion : std::uint8_t {
  Static,     // never moves by itself; moved only by SetPose
  Kinematic,  // moved by SetPose; pushes dynamic bodies with the velocity of that move
  Dynamic,    // moved by the simulation
};

struct BodyDesc {
  Shape shape;
  Pose pose;
  Motion motion = Motion::Static;
  bool trigger = false;    // reports overlaps, never pushes or is pushed
  bool solidOnly = false;  // solid, never paired with a trigger (no overlaps reported)
  int layer = kLayerDefault;
  /// Bodies with the same non-zero owner never meet (the parts of one rigid body).
  std::uint32_t owner = 0;
  float mass = 1;  // Dynamic only
  bool gravity = true;
  Vec3 linearFactor{1.0f}, angularFactor{1.0f};  // 0 on an axis freezes it (Dynamic only)
  void* user = nullptr;                          // handed back in overlaps and ray hits
};

struct Body;  // opaque

/// Two bodies whose shapes overlap, at least one of them a trigger: `a` is the earlier-created body.
struct Overlap {
  std::uint32_t serialA, serialB;
  void* userA;
  void* userB;
};

struct RayResult {
  void* user;
  Vec3 point;
  Vec3 normal;
  float distance;
};

struct SpaceSettings {
  /// Trigger pairs of boxes, spheres and capsules get a yes/no overlap test instead of Bullet's
  /// contact manifolds, their answers kept while neither body moves, and a group of layers that
  /// meet only one another (CollisionMatrix::Group without the default layer) gets a Bullet world
  /// of its own. Off: Bullet as it comes, every pair through its narrowphase (the benchmarks'
  /// baselines).
  bool quickTriggers = true;
};

class Space {
 public:
  explicit Space(SpaceSettings settings = {});
  ~Space();
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;

  /// Creates a body outside the simulation (call SetInWorld). Owned by this space until Destroy.
  Body* Create(const BodyDesc& desc);
  void Destroy(Body* body);
  /// Creation order number, unique within this space (pair order in overlaps follows it).
  static std::uint32_t Serial(const Body* body);

  /// Adds to or takes out of the simulation (overlaps, contacts and ray casts see only added bodies).
  void SetInWorld(Body* body, bool in);
  bool InWorld(const Body* body) const;
  /// In the simulation, in the world of its own that its layer's group has (see SpaceSettings).
  bool SetApart(const Body* body) const;

  /// Places the body. For a kinematic body the move from its last step's pose becomes its velocity
  /// in the next step (so it shoves dynamic bodies), unless `teleport`.
  void SetPose(Body* body, const Pose& pose, bool teleport);
  Pose GetPose(const Body* body) const;
  /// Takes effect at once; changing the shape, motion, trigger flag, layer or owner re-files the body
  /// (its contacts are found afresh in the next step; overlaps that continue are not interrupted).
  void SetShape(Body* body, const Shape& shape);
  const Shape& GetShape(const Body* body) const;
  void SetMotion(Body* body, Motion motion);
  Motion GetMotion(const Body* body) const;
  void SetTrigger(Body* body, bool trigger);
  void SetSolidOnly(Body* body, bool solidOnly);
  void SetLayer(Body* body, int layer);
  void SetOwner(Body* body, std::uint32_t owner);
  void SetMass(Body* body, float mass);
  void SetGravity(Body* body, bool on);
  void SetFactors(Body* body, Vec3 linear, Vec3 angular);
  void SetFriction(Body* body, float friction);
  float Friction(const Body* body) const;
  /// Linear velocity, units per second (dynamic bodies; kinematic ones report their last step's).
  Vec3 Velocity(const Body* body) const;
  void SetVelocity(Body* body, Vec3 velocity);
  Vec3 AngularVelocity(const Body* body) const;
  void SetAngularVelocity(Body* body, Vec3 velocity);

  void SetWorldGravity(Vec3 gravity);
  /// Takes effect for every body at once.
  void SetMatrix(const CollisionMatrix& matrix);
  const CollisionMatrix& Matrix() const;

  /// One simulation step of `dt` seconds.
  void Step(float dt);
  /// Trigger overlaps after the last step, sorted by (serialA, serialB), each pair once.
  void CollectOverlaps(std::vector<Overlap>& out) const;
  /// Nearest body hit by the ray within `maxDistance` whose layer is in `layerMask`; `direction` need
  /// not be unit length (a zero direction hits nothing). A ray that starts inside a shape does not hit it.
  std::optional<RayResult> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                   bool hitTriggers) const;

  int BodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
