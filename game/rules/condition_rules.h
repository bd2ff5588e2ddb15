#pragma once
// The participants' condition rules as plain functions: which speed, trigger, footstep pitch and
// turning rate each combination of flags gives, the full-stamina table, one stamina tick and one
// boost tick, the length of a hit. PlayerScript and AgentScript apply them; keeping them here lets
// the rules be read (and tested) in one place, the same for both where the two play alike.
#include <array>
#include <optional>

namespace game {

/// The condition flags, ranked Captured, Hitted, Tired, Boosted (the first set one decides).
struct ConditionFlags {
  bool Captured = false;
  bool Hitted = false;
  bool Tired = false;
  bool Boosted = false;
};

/// Forward speeds in units per second (the template may tune them).
struct SpeedSettings {
  float NormalSpeed = 3.0f;
  float TiredSpeed = 1.5f;
  float HittedSpeed = 1.0f;
  float MaxSpeed = 4.0f;
};

/// What starting (or going on) running sets.
struct MoveSetting {
  float speed = 0;
  const char* trigger = "GoToRun";
  bool captured = false;    ///< captured: footsteps, pitches and turning rate stay as they were
  float footstepPitch = 1;  ///< unless captured
  float rotationSpeed = 4;  ///< unless captured
};

/// Turning rate factors while running freely, by control type.
inline constexpr float kJoystickRotationSpeed = 7.0f;
inline constexpr float kTouchRotationSpeed = 4.0f;

MoveSetting MoveSettingFor(const ConditionFlags& flags, const SpeedSettings& speeds, bool usingJoyStick);
/// The trigger that standing sets.
const char* IdleTriggerFor(const ConditionFlags& flags);

/// Full stamina by stamina upgrade level.
inline constexpr std::array<int, 6> kFullStaminaTable{100, 120, 140, 160, 180, 200};
/// The table's entry for `level`, clamped to the table: a damaged record must not index past it.
int FullStaminaFor(int level);

/// Stamina above which a resting agent gets up again.
inline constexpr int kRestedStamina = 90;

struct StaminaTick {
  int stamina = 0;        ///< after the tick, clamped to 0..full
  bool tire = false;      ///< the tick calls GotTired
  bool recover = false;   ///< the tick calls TiredToNormal
  bool needRest = false;  ///< with a rest threshold: at or below it while running
  bool restOver = false;  ///< with a rest threshold: recovered and above it
  bool restedUp = false;  ///< with a rest threshold: recovered and above kRestedStamina
};
/// One tick of the stamina routine (not boosted, not paused). The thresholds are tested before the
/// clamp, as the character's stamina rules have it; a hit character does not tire. An agent has a
/// rest threshold too: it tires only once it needs rest, and rests until it is past both.
StaminaTick TickStamina(int stamina, int full, bool running, bool hitted, int decrease, int increase,
                        int tiredThreshold, std::optional<int> restThreshold = std::nullopt);

/// Animation playback speed while boosted (1 otherwise).
inline constexpr float kBoostedAnimSpeed = 1.5f;
/// Seconds between two steps of a boost, and what each takes off it.
inline constexpr float kBoostStep = 0.5f;
struct BoostTick {
  float left = 0;  ///< seconds of boost left after the step
  float bar = 0;   ///< the boost bar's fill
};
/// One step of a running boost of `duration` seconds with `left` to go (the routine takes none while
/// the match is paused). The player's bar is clamped to 0..1 (BarFraction); an agent's is left /
/// duration unclamped, as each has always drawn it.
BoostTick StepBoost(float left, float duration, bool clampBar);

/// A hit lasts this many unpaused steps of kHitStep seconds.
inline constexpr int kHitSteps = 10;
inline constexpr float kHitStep = 1.0f;
/// Whether a "Hit" contact starts a hit: hits neither stack nor restart. `capturedImmune`: the
/// player cannot be hit while captured; a captured agent can.
bool HitStarts(const ConditionFlags& flags, bool capturedImmune);
/// Whether a hit with `left` steps to go takes another step: it ends after kHitSteps unpaused
/// steps, or at its next step once a boost or a refresher cleared `hitted`.
bool HitGoesOn(int left, bool hitted);
/// One step of a hit: paused time takes nothing off.
int StepHit(int left, bool paused);

/// Bar scale along x: part / whole in floating point, 0 for an empty whole, clamped to 0..1.
float BarFraction(float part, float whole);

}  // namespace game
