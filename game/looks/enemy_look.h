#pragma once
// The enemies of the enemy areas: a squat, horned brute with glowing eyes, and its clips idle, run
// and attack behind the triggers "GoToIdle", "GoToRun" and "GoToAttack".
#include <memory>

#include "engine/anim/animator_controller.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

inline constexpr const char* kTriggerAttack = "GoToAttack";

/// Built once and shared: Idle (default), Run and Attack (a one-second lunge and slam), each reached
/// from any state by its trigger.
std::shared_ptr<const engine::AnimatorController> EnemyController();

/// Builds the brute below `root` (standing on the ground, facing +Z) and adds an Animator playing
/// EnemyController().
engine::Animator& BuildEnemyLook(engine::Object& root);

}  // namespace game
