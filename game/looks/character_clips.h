#pragma once
// The participants' animations: a clip for every condition (idle, run, tired, hit, caught, win,
// lose) made for the figure of character_look, and the controllers that switch between them by the
// participants' seven triggers. Variants differ in stride and bounce, so a field of agents that
// picked their controllers at random does not move in lockstep.
#include <memory>
#include <span>

#include "engine/anim/animator_controller.h"

namespace game {

/// Trigger parameters every participant's controller declares.
inline constexpr const char* kTriggerIdle = "GoToIdle";
inline constexpr const char* kTriggerRun = "GoToRun";
inline constexpr const char* kTriggerCaught = "GoToCaught";
inline constexpr const char* kTriggerHitIdle = "GoToHitIdle";
inline constexpr const char* kTriggerHitRun = "GoToHitRun";
inline constexpr const char* kTriggerTiredIdle = "GoToTiredIdle";
inline constexpr const char* kTriggerTiredRun = "GoToTiredRun";
/// End-of-match states, played by name.
inline constexpr const char* kStateWin = "Base Layer.Win";
inline constexpr const char* kStateLose = "Base Layer.Loose";

/// How a variant moves when it runs.
struct Gait {
  const char* name;
  float stride;    ///< leg swing each way, degrees
  float armSwing;  ///< arm swing each way, degrees
  float bounce;    ///< rise of the figure at each step, units
  float cycle;     ///< seconds for two steps
  float lean;      ///< forward lean while running, degrees
};

/// The variants' gaits, in the order of CharacterControllers().
std::span<const Gait> CharacterGaits();
/// One controller per gait, built once and shared. Each has the states Idle, Run, TiredIdle,
/// TiredRun, HitIdle, HitRun, Caught (reached by the triggers above, from each other) and Win and
/// Loose (played by name at the end of a match; no trigger leaves them). Idle is the default.
std::span<const std::shared_ptr<const engine::AnimatorController>> CharacterControllers();
/// A controller for one gait (CharacterControllers() holds one per CharacterGaits() entry).
std::shared_ptr<const engine::AnimatorController> MakeCharacterController(const Gait& gait);

}  // namespace game
