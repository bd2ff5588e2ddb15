#pragma once
// Engine modules (physics, input, animation, visibility, rendering) plug into fixed points of the frame.

namespace engine {

/// Override the stages a module takes part in. Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  /// After FixedUpdate, once per fixed step (physics step and trigger events).
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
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
