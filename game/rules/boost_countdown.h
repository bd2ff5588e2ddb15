#pragma once
// The countdown of one boost, the same for the player and the agents. The character starts it once
// its boost has begun (flag set, look shown); it takes a step of kBoostStep seconds at a time while
// the match runs, the bar following, until Boosted clears (the countdown's end, or a hit, a capture,
// the end of the match), then ends the boost's look. A second boost taken meanwhile runs a second
// countdown beside it; whichever ends first clears Boosted for both.
#include "engine/core/routine.h"
#include "game/rules/condition_rules.h"

namespace game {

/// `Character` has Boosted, GamePaused, BoostDuration, BoostBarT and FinishBoostEffect(). The
/// player's bar is clamped to 0..1, an agent's not (`clampBar`), as each has always drawn it.
template <class Character>
engine::Routine BoostCountdown(Character& c, bool clampBar) {
  float SpeedBoost = static_cast<float>(c.BoostDuration);
  for (;;) {
    if (!c.Boosted) {
      c.FinishBoostEffect();
      co_return;
    }
    if (!c.GamePaused) {
      const BoostTick tick = StepBoost(SpeedBoost, static_cast<float>(c.BoostDuration), clampBar);
      SpeedBoost = tick.left;
      Character::SetBarFill(c.BoostBarT, tick.bar);
    }
    co_await engine::Wait(kBoostStep);
    if (SpeedBoost <= 0) c.Boosted = false;
  }
}

}  // namespace game
