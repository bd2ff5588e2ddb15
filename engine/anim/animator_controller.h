#pragma once
// A state machine asset shared by every Animator that uses it: states (a clip each), a default
// state, trigger parameters and the transitions they fire, from one state or from any state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose_binding.h"

namespace engine {

struct AnimatorState {
  std::string name;      ///< short name, "Win"
  std::string fullName;  ///< layer and name, "Base Layer.Win"
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;   ///< multiplies the Animator's speed
  bool loop = true;  ///< the clip's own flag unless set otherwise
  int layoutClip = -1;
};

struct AnimatorTransition {
  /// Source state, or kAnyState.
  int from = -1;
  int trigger = -1;
  int to = -1;
  /// Cross-fade from the pose at the moment of the transition to the new state, seconds.
  float duration = 0.1f;
  /// Any-state transitions only: whether it may fire while its destination is already playing
  /// (restarting it). When it may not, the trigger stays pending.
  bool canTransitionToSelf = false;
};

/// Build it completely (states, triggers, transitions), then share it as
/// std::shared_ptr<const AnimatorController>; Animators read it and never change it.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;
  static constexpr float kDefaultFade = 0.1f;

  explicit AnimatorController(std::string layerName = "Base Layer") : layerName_(std::move(layerName)) {}
  static std::shared_ptr<AnimatorController> Make(std::string layerName = "Base Layer") {
    return std::make_shared<AnimatorController>(std::move(layerName));
  }

  /// Adds a state playing `clip` (looping as the clip says); the first state added is the default.
  /// Returns its index.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  /// Same, with the loop flag given.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed, bool loop);
  void SetDefaultState(int state);
  /// Declares a trigger parameter (idempotent); returns its index.
  int AddTrigger(std::string name);
  /// `from` --trigger--> `to` (the trigger is declared if it was not). Out-of-range states are refused
  /// (returns false).
  bool AddTransition(int from, std::string_view trigger, int to, float duration = kDefaultFade);
  /// From whichever state is playing.
  bool AddAnyStateTransition(std::string_view trigger, int to, float duration = kDefaultFade,
                             bool canTransitionToSelf = false);

  const std::string& LayerName() const { return layerName_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  int DefaultState() const { return defaultState_; }
  const std::vector<std::string>& Triggers() const { return triggers_; }
  /// Any-state transitions first, then per-state ones, each in the order added.
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  /// By full name ("Base Layer.Win") or short name ("Win"); -1 when there is none.
  int FindState(std::string_view name) const;
  int FindTrigger(std::string_view name) const;
  /// Every descendant the states' clips drive.
  const BindingLayout& Layout() const { return layout_; }

 private:
  std::string layerName_;
  std::vector<AnimatorState> states_;
  int defaultState_ = -1;
  std::vector<std::string> triggers_;
  std::vector<AnimatorTransition> transitions_;
  BindingLayout layout_;
};

}  // namespace engine
