/*
 * Works out a character's movement settings and the outcome of one stamina, boost or hit step from
 * the arguments alone. Nothing is kept between calls, so the caller must store the returned
 * stamina, boost time or hit steps and pass them in next time. MoveSettingFor and IdleTriggerFor
 * test the flags in the same order, so running and standing agree on the condition shown.
 */
#include "game/rules/condition_rules.h"

#include <algorithm>

namespace game {

MoveSetting MoveSettingFor(const ConditionFlags& flags, const SpeedSettings& speeds, bool usingJoyStick) {
  MoveSetting s;
  if (flags.Captured) {
    s.speed = 0;
    s.trigger = "GoToCaught";
    s.captured = true;
    return s;
  }
  if (flags.Hitted || flags.Tired) {
    s.trigger = flags.Hitted ? "GoToHitRun" : "GoToTiredRun";
    s.speed = flags.Hitted ? speeds.HittedSpeed : speeds.TiredSpeed;
    s.footstepPitch = 0.6f;
    s.rotationSpeed = speeds.NormalSpeed;
    return s;
  }
  s.trigger = "GoToRun";
  s.speed = flags.Boosted ? speeds.MaxSpeed : speeds.NormalSpeed;
  s.footstepPitch = flags.Boosted ? 1.4f : 1.0f;
  s.rotationSpeed = usingJoyStick ? kJoystickRotationSpeed : kTouchRotationSpeed;
  return s;
}

const char* IdleTriggerFor(const ConditionFlags& flags) {
  if (flags.Captured) return "GoToCaught";
  if (flags.Hitted) return "GoToHitIdle";
  if (flags.Tired) return "GoToTiredIdle";
  return "GoToIdle";
}

int FullStaminaFor(int level) {
  const int last = static_cast<int>(kFullStaminaTable.size()) - 1;
  return kFullStaminaTable[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

StaminaTick TickStamina(int stamina, int full, bool running, bool hitted, int decrease, int increase,
                        int tiredThreshold, std::optional<int> restThreshold) {
  StaminaTick t;
  if (running) {
    stamina -= decrease;
    t.needRest = restThreshold && stamina <= *restThreshold;
    // With a rest threshold of 10 and a tired threshold of 30, 25 does not tire yet but 10 does;
    // without a rest threshold 25 tires.
    t.tire = (!restThreshold || t.needRest) && stamina <= tiredThreshold && !hitted;
  } else {
    stamina += increase;
    t.recover = stamina > tiredThreshold;
    t.restOver = restThreshold && t.recover && stamina > *restThreshold;
    t.restedUp = restThreshold && t.recover && stamina > kRestedStamina;
  }
  // The max keeps the upper bound from falling below 0, which std::clamp does not allow.
  t.stamina = std::clamp(stamina, 0, std::max(full, 0));
  return t;
}

BoostTick StepBoost(float left, float duration, bool clampBar) {
  BoostTick t;
  // May pass below 0: 0.25 left becomes -0.25, and an unclamped bar then goes negative too.
  t.left = left - kBoostStep;
  t.bar = clampBar ? BarFraction(t.left, duration) : (duration > 0 ? t.left / duration : 0.0f);
  return t;
}

bool HitStarts(const ConditionFlags& flags, bool capturedImmune) {
  return !flags.Hitted && !(capturedImmune && flags.Captured);
}

bool HitGoesOn(int left, bool hitted) { return hitted && left > 0; }

int StepHit(int left, bool paused) { return paused ? left : left - 1; }

float BarFraction(float part, float whole) {
  // Negated so that a NaN whole gives 0 as well.
  if (!(whole > 0)) return 0;
  return std::clamp(part / whole, 0.0f, 1.0f);
}

}  // namespace game
