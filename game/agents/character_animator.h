#pragma once
// What a participant asks of its animation controller: named trigger parameters (the rules reset
// every one before setting one), a playback speed and direct play of a state by its full name.
// The controller asset is the list of triggers and states it offers; the component keeps the pending
// triggers and the current state so the rules can be read back (trace, tests).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace game {

/// A shared controller asset: the trigger parameters and the state a trigger leads to.
struct CharacterController {
  std::string name;
  std::vector<std::string> triggers;  ///< trigger parameter names
  std::vector<std::string> states;    ///< state short name reached by the trigger of the same index
  float stride = 1.0f;                ///< playback scale of the run cycle (variants differ)
};

class CharacterAnimator : public engine::Component {
 public:
  void SetController(std::shared_ptr<const CharacterController> controller) {
    controller_ = std::move(controller);
  }
  const std::shared_ptr<const CharacterController>& Controller() const { return controller_; }

  /// Sets a trigger; it moves the state at once when the controller knows it, else stays pending.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void ResetAllTriggers() { pending_.clear(); }
  /// Triggers set and not yet reset, in the order they were set.
  const std::vector<std::string>& PendingTriggers() const { return pending_; }
  /// Plays a state by its full name ("Base Layer.Win"), without a trigger.
  void Play(std::string_view fullName);
  /// Short name of the current state ("Idle", "Run", "Win", ...).
  const std::string& State() const { return state_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 private:
  std::shared_ptr<const CharacterController> controller_;
  std::vector<std::string> pending_;
  std::string state_ = "Idle";
  float speed_ = 1.0f;
};

/// The seven triggers and two end states every participant's controller offers; `variant` picks
/// one of a few strides so agents of one template differ.
std::shared_ptr<const CharacterController> CharacterControllerVariant(int variant);
/// How many variants CharacterControllerVariant offers.
inline constexpr int kCharacterControllerVariants = 3;

}  // namespace game
