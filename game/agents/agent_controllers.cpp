#include "game/agents/agent_controllers.h"

namespace game {

const std::vector<std::shared_ptr<const engine::AnimatorController>>& CharacterControllers() {
  static const std::vector<std::shared_ptr<const engine::AnimatorController>> all = [] {
    std::vector<std::shared_ptr<const engine::AnimatorController>> out;
    for (const float stride : {1.0f, 0.85f, 1.2f}) {
      auto c = engine::AnimatorController::Make();
      for (std::size_t i = 0; i < std::size(kCharacterStates); ++i) {
        const int state = c->AddState(kCharacterStates[i], nullptr, stride);
        // Any state, and again into itself: a rule that sets the same trigger twice restarts nothing
        // but must not leave the trigger pending either.
        c->AddAnyStateTransition(kCharacterTriggers[i], state, engine::AnimatorController::kDefaultFade,
                                 true);
      }
      c->AddState("Win", nullptr, 1.0f, true);
      c->AddState("Loose", nullptr, 1.0f, true);
      out.push_back(std::move(c));
    }
    return out;
  }();
  return all;
}

}  // namespace game
