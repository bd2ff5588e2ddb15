/*
 * Models an animation state machine in plain data: setting a trigger looks up its index in the
 * shared controller and takes the state at the same index, while the name stays pending until
 * reset. Play bypasses that lookup, and CharacterControllerVariant builds the shared controllers.
 */
#include "game/agents/character_animator.h"

#include <algorithm>
#include <array>

namespace game {

void CharacterAnimator::SetTrigger(std::string_view name) {
  if (controller_) {
    const auto& t = controller_->triggers;
    const auto it = std::find(t.begin(), t.end(), name);
    if (it != t.end()) {
      // Relies on states having an entry for every trigger, since only the position in triggers is
      // searched for.
      state_ = controller_->states[static_cast<std::size_t>(it - t.begin())];
      // A trigger that fired a transition is consumed; the record keeps it until reset, so a
      // later reset is still needed before the next one (the rules rely on that order).
    }
  }
  if (std::find(pending_.begin(), pending_.end(), name) == pending_.end()) pending_.emplace_back(name);
}

void CharacterAnimator::ResetTrigger(std::string_view name) { std::erase(pending_, std::string(name)); }

void CharacterAnimator::Play(std::string_view fullName) {
  // "Base Layer.Win" becomes "Win"; a name without a dot is taken whole.
  const std::size_t dot = fullName.rfind('.');
  state_ = std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

std::shared_ptr<const CharacterController> CharacterControllerVariant(int variant) {
  static const std::array<std::shared_ptr<const CharacterController>, kCharacterControllerVariants> all = [] {
    std::array<std::shared_ptr<const CharacterController>, kCharacterControllerVariants> out;
    const float strides[] = {1.0f, 0.85f, 1.2f};
    for (int i = 0; i < kCharacterControllerVariants; ++i) {
      auto c = std::make_shared<CharacterController>();
      c->name = "Character" + std::to_string(i);
      c->triggers = {"GoToIdle",   "GoToRun",       "GoToCaught",  "GoToHitIdle",
                     "GoToHitRun", "GoToTiredIdle", "GoToTiredRun"};
      c->states = {"Idle", "Run", "Caught", "HitIdle", "HitRun", "TiredIdle", "TiredRun"};
      c->stride = strides[i];
      out[static_cast<std::size_t>(i)] = std::move(c);
    }
    return out;
  }();
  // Any number gives a valid index: negatives fall to 0, and 4 wraps to 1.
  const int v = variant < 0 ? 0 : variant % kCharacterControllerVariants;
  return all[static_cast<std::size_t>(v)];
}

}  // namespace game
