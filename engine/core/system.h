#pragma once
// Engine modules (physics, input, animation, visibility, rendering) plug into fixed points of the frame.

namespace engine {

/// Override the stages a module takes part in. Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  /// Once a frame before its first fixed step, when it has any (physics puts interpolated bodies
  /// back at their simulated poses).
  virtual void BeforeFixedSteps() {}
  /// After FixedUpdate, once per fixed step (physics step and trigger events).
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  /// Once a frame after the fixed steps (even none), with the part of a step the clock has run
  /// past the last one, 0..1 (physics shows interpolated bodies between their last two steps).
  virtual void AfterFixedSteps(float /*stepFraction*/) {}
  /// Before Start/Update of each frame (input sampling).
  virtual void BeginFrame(float /*deltaTime*/) {}
  /// After Update and the routines that woke, before LateUpdate (animation), in game time.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  /// After LateUpdate (visibility events).
  virtual void AfterLateUpdate() {}
  /// Drawing; skipped headless.
  virtual void Render() {}
};

}  // namespace engine
