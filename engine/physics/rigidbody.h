#pragma once
// A rigid body: makes the colliders of its object and children move as one, kinematic or dynamic.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class PhysicsWorld;

/// Axes a dynamic body may not move along or turn about (bit flags).
enum RigidbodyConstraints : std::uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 0,
  kFreezePositionY = 1 << 1,
  kFreezePositionZ = 1 << 2,
  kFreezeRotationX = 1 << 3,
  kFreezeRotationY = 1 << 4,
  kFreezeRotationZ = 1 << 5,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

/// Attaches every collider on its object and on children without a rigid body of their own. The
/// first collider on the body's own object is its physical shape; the others follow the object and
/// take part in trigger events and ray casts only. Parts of one body never meet each other.
///
/// Kinematic: moved by MovePosition / MoveRotation (or by setting the Transform); it pushes dynamic
/// bodies with the velocity of that move but nothing pushes it. Dynamic: the simulation moves it
/// (gravity, pushes, walls) and writes its pose to the Transform after each step; setting the
/// Transform places it there. Switching takes effect at once; a disabled Rigidbody counts as absent.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  /// Mass in kilograms (dynamic only). Values <= 0 count as 1.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool UseGravity() const { return gravity_; }
  void SetUseGravity(bool on);
  std::uint8_t Constraints() const { return constraints_; }
  void SetConstraints(std::uint8_t constraints);

  /// The body's world pose: its simulated one (a pending MovePosition is not yet applied). For an
  /// interpolated body between steps this is the last step's pose, not the one its Transform shows.
  Vec3 Position() const;
  Quat Rotation() const;

  /// Interpolated (dynamic bodies): between physics steps the Transform shows the pose interpolated
  /// between the last two steps, so a body moved at the step rate looks smooth at any frame rate.
  /// The simulation and the physics-step hooks see the simulated pose; the rest of the frame (Update,
  /// LateUpdate, cameras, drawing) sees the shown one, which trails the simulation by up to a step.
  /// Setting the Transform still places the body.
  bool Interpolates() const { return interpolate_; }
  void SetInterpolate(bool on);
  /// Moves the body to `position` (world) in the next physics step. Kinematic: exactly there,
  /// pushing dynamic bodies on the way. Dynamic: as a velocity for that step, so walls stop it.
  /// The last call before a step wins.
  void MovePosition(Vec3 position) { movePosition_ = position; }
  /// Turns the body to `rotation` (world) in the next physics step.
  void MoveRotation(Quat rotation) { moveRotation_ = glm::normalize(rotation); }

  /// Linear velocity in units per second: the simulated one for a dynamic body, the last step's
  /// move for a kinematic one. Setting it affects dynamic bodies only.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// Angular velocity in radians per second (dynamic only for setting).
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Collider* MainCollider() const;

  bool kinematic_ = false;
  float mass_ = 1;
  bool gravity_ = true;
  std::uint8_t constraints_ = kFreezeNone;
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
  // Bookkeeping of the world.
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;             // index in the world's list of enabled bodies
  std::uint32_t serial_ = 0;  // shared by the parts (they never meet each other)
  Handle<Collider> main_;
  Vec3 velocity_{0.0f};  // without a physical shape: the last move
  // Interpolation: the last two simulated poses, and the pose the Transform is expected to hold if
  // nothing but the world moved it (the shown one between steps, the simulated one during them).
  bool interpolate_ = false;
  bool poseValid_ = false;
  bool showing_ = false;  // the Transform holds an interpolated pose
  Vec3 prevPosition_{0.0f}, stepPosition_{0.0f}, expectedPosition_{0.0f};
  Quat prevRotation_{1, 0, 0, 0}, stepRotation_{1, 0, 0, 0}, expectedRotation_{1, 0, 0, 0};
  bool Untouched() const;
};

}  // namespace engine
