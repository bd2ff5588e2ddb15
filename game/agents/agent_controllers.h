#pragma once
// Animation controllers for participants: the seven triggers every state can be left by and the two
// end states, in a few variants so agents of one template differ.
#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace game {

/// The trigger names and the state each leads to (from any state).
inline constexpr const char* kCharacterTriggers[] = {
    "GoToIdle", "GoToRun", "GoToCaught", "GoToHitIdle", "GoToHitRun", "GoToTiredIdle", "GoToTiredRun"};
inline constexpr const char* kCharacterStates[] = {"Idle",   "Run",       "Caught",  "HitIdle",
                                                   "HitRun", "TiredIdle", "TiredRun"};

/// Controllers with every trigger and state the agents' rules use ("Base Layer.Win" and
/// "Base Layer.Loose" included), shared by every agent.
const std::vector<std::shared_ptr<const engine::AnimatorController>>& CharacterControllers();

}  // namespace game
