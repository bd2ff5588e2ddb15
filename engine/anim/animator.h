#pragma once
// Plays a shared AnimatorController on its object's descendants: trigger parameters fire
// transitions, states can be played directly by name, and a playback speed scales it all.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_binding.h"

namespace engine {

/// Each frame (in the animation pass): the current state's time advances by deltaTime × speed ×
/// the state's speed; then the first transition whose trigger is set fires (any-state transitions
/// first), consuming that trigger and cross-fading to its state; then the pose is written. A trigger
/// that no transition from the current state uses stays set until something fires or resets it.
/// A state entered this frame (by a transition or by Play) shows its first frame.
class Animator final : public Animated {
 public:
  /// Playback speed: 1 normal, 0 frozen; NaN counts as 0.
  float speed = 1;
  /// Held (a paused game): time stands still, no transition fires (set triggers wait) and the pose is
  /// not written again, so what shows stays exactly as it was, mid cross-fade too.
  bool held = false;

  /// Swaps the controller (at run time too): the old one's pose goes back to rest, every trigger is
  /// cleared and the new one starts in its default state. Null leaves the object at rest.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  /// Sets a trigger parameter; false (and nothing set) when the controller has no such trigger.
  bool SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void ResetAllTriggers();
  /// The controller declares this trigger.
  bool HasTrigger(std::string_view name) const;
  /// The trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  /// How many triggers are set.
  int PendingTriggerCount() const;

  /// Switches to a state at once, from its start, with no trigger and no fade; by full name
  /// ("Base Layer.Win") or short name. False (nothing changes) when there is no such state.
  bool Play(std::string_view stateName);
  bool HasState(std::string_view stateName) const;
  /// The playing state's short name ("Run"), or "" without a controller.
  const std::string& CurrentStateName() const;
  /// The playing state's full name ("Base Layer.Run"), or "".
  const std::string& CurrentStateFullName() const;
  /// Seconds played in the current state (unwrapped: a looping state keeps counting).
  double CurrentStateTime() const { return stateTime_; }
  /// A cross-fade is still under way.
  bool IsInTransition() const { return fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_; }

  /// Called for each clip event the current state passes, after that frame's pose is written.
  std::function<void(const ClipEvent&)> onEvent;

  /// Finds the controller's targets again (after the object's children changed). Binding is
  /// otherwise done once, at the first frame after a controller is set.
  void Rebind();

 private:
  void Advance(float deltaTime) override;
  void Enter(int state);
  void EnsureBound();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<char> triggers_;
  int state_ = -1;
  double stateTime_ = 0;
  bool fresh_ = false;  // entered since the last pass: show its first frame
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  PoseBinding binding_;
  Pose pose_;      // the last pose written
  Pose fadeFrom_;  // the pose when the running cross-fade began
};

}  // namespace engine
