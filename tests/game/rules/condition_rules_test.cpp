// The condition rules: the speed/trigger table by flags, stamina ticks and thresholds, the stamina
// table's bounds and the bars' fractions.
#include "game/rules/condition_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::ConditionFlags;

// Rows with two or more flags pin the ranking: captured first, then hit, then tired, then boosted.
// The joystick raises the turning rate from 4 to 7 for a normal character, but the "hit and tired"
// row has it on and still turns at 3, so a slowed state overrides the input device.
TEST(ConditionRules, FlagsGiveSpeedTriggerPitchAndTurningRate) {
  struct Case {
    const char* name;
    // Designated initializers must follow the struct's declaration order, and a flag left out
    // keeps its default. The captured row fills four flags by position instead.
    ConditionFlags flags;
    bool joystick;
    float speed;
    const char* moveTrigger;
    const char* idleTrigger;
    float pitch, rotation;  // unused when captured
  };
  const Case cases[] = {
      {"normal touch", {}, false, 3, "GoToRun", "GoToIdle", 1, 4},
      {"normal joystick", {}, true, 3, "GoToRun", "GoToIdle", 1, 7},
      {"boosted", {.Boosted = true}, true, 4, "GoToRun", "GoToIdle", 1.4f, 7},
      {"tired", {.Tired = true}, false, 1.5f, "GoToTiredRun", "GoToTiredIdle", 0.6f, 3},
      {"tired and boosted: tired ranks first",
       {.Tired = true, .Boosted = true},
       false,
       1.5f,
       "GoToTiredRun",
       "GoToTiredIdle",
       0.6f,
       3},
      {"hit", {.Hitted = true}, false, 1, "GoToHitRun", "GoToHitIdle", 0.6f, 3},
      {"hit and tired: hit ranks first",
       {.Hitted = true, .Tired = true},
       true,
       1,
       "GoToHitRun",
       "GoToHitIdle",
       0.6f,
       3},
      {"captured beats everything", {true, true, true, true}, false, 0, "GoToCaught", "GoToCaught", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty second argument is default-made, so the rows hold for its default values only.
    const game::MoveSetting s = game::MoveSettingFor(c.flags, {}, c.joystick);
    EXPECT_FLOAT_EQ(s.speed, c.speed);
    // Both sides are compared as text; two plain const char* values would compare by address.
    EXPECT_EQ(std::string(s.trigger), c.moveTrigger);
    EXPECT_EQ(std::string(game::IdleTriggerFor(c.flags)), c.idleTrigger);
    EXPECT_EQ(s.captured, c.flags.Captured);
    if (!c.flags.Captured) {
      EXPECT_FLOAT_EQ(s.footstepPitch, c.pitch);
      EXPECT_FLOAT_EQ(s.rotationSpeed, c.rotation);
    }
  }
}

TEST(ConditionRules, StaminaTicksTestTheThresholdBeforeTheClamp) {
  struct Case {
    const char* name;
    int stamina;
    bool running, hitted;
    int after;
    bool tire, recover;
  };
  // Tiring includes the threshold and recovering does not: running from 12 lands on 10 and tires,
  // while standing from 6 lands on 10 and does not recover. The result is held between 0 and full,
  // so 0 - 2 stays 0 and 98 + 4 becomes 100.
  const Case cases[] = {
      {"running drains 2", 50, true, false, 48, false, false},
      {"reaching 10 tires", 12, true, false, 10, true, false},
      {"a hit character does not tire", 12, true, true, 10, false, false},
      {"running at 0 keeps 0 and stays tired", 0, true, false, 0, true, false},
      {"standing gains 4", 50, false, false, 54, false, true},
      {"standing to 12 recovers", 8, false, false, 12, false, true},
      {"standing to exactly 10 does not", 6, false, false, 10, false, false},
      {"standing never passes full", 98, false, false, 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After the flags come the loss per running tick (2), the gain per standing tick (4) and the
    // tired threshold (10).
    const game::StaminaTick t = game::TickStamina(c.stamina, 100, c.running, c.hitted, 2, 4, 10);
    EXPECT_EQ(t.stamina, c.after);
    EXPECT_EQ(t.tire, c.tire);
    EXPECT_EQ(t.recover, c.recover);
  }
  // From full, 45 running ticks (90 s at one tick every 2 s) tire the character.
  int stamina = 100, ticks = 0;
  bool tired = false;
  // Only a reported tiring ends the loop. It comes when 100 - 45 * 2 reaches 10.
  while (!tired) {
    const game::StaminaTick t = game::TickStamina(stamina, 100, true, false, 2, 4, 10);
    stamina = t.stamina;
    tired = t.tire;
    ++ticks;
  }
  EXPECT_EQ(ticks, 45);
}

TEST(ConditionRules, FullStaminaTableIsClampedAndBarsAreFractions) {
  // Levels outside the table take its nearest end: -4 gives the 100 of level 0, and 9 gives the
  // 200 of level 5.
  const int levels[][2] = {{0, 100}, {3, 160}, {5, 200}, {-4, 100}, {9, 200}};
  for (auto& l : levels) EXPECT_EQ(game::FullStaminaFor(l[0]), l[1]) << "level " << l[0];
  EXPECT_FLOAT_EQ(game::BarFraction(45, 120), 0.375f);  // not 0, as whole numbers would divide
  EXPECT_FLOAT_EQ(game::BarFraction(9.5f, 10), 0.95f);
  // An empty range gives an empty bar instead of a division by zero, and a negative amount is held
  // at 0.
  EXPECT_FLOAT_EQ(game::BarFraction(5, 0), 0.0f);
  EXPECT_FLOAT_EQ(game::BarFraction(-1, 10), 0.0f);
}

// An agent's tick with its rest threshold (30 here): it tires only once it needs rest, and gets up
// past both thresholds and the rested mark.
TEST(ConditionRules, AnAgentsStaminaTickWithItsRestThreshold) {
  struct Case {
    const char* name;
    int stamina;
    bool running, hitted;
    int after;
    bool needRest, tire, recover, restOver, restedUp;
  };
  // Running down to 30 (32 - 2) already asks for rest, while getting over it takes more than 30,
  // as 28 + 4 does. The rested mark is higher still: 32 does not reach it and 92 does. A hit holds
  // back tiring but not the need for rest.
  const Case cases[] = {
      {"running above rest", 50, true, false, 48, false, false, false, false, false},
      {"running to rest", 32, true, false, 30, true, false, false, false, false},
      {"running to tired", 12, true, false, 10, true, true, false, false, false},
      {"hit: rest but no tiring", 12, true, true, 10, true, false, false, false, false},
      {"standing past tired only", 8, false, false, 12, false, false, true, false, false},
      {"standing past rest", 28, false, false, 32, false, false, true, true, false},
      {"standing past the rested mark", 88, false, false, 92, false, false, true, true, true},
      {"standing at full is clamped", 98, false, false, 100, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::StaminaTick t = game::TickStamina(c.stamina, 100, c.running, c.hitted, 2, 4, 10, 30);
    EXPECT_EQ(t.stamina, c.after);
    EXPECT_EQ(t.needRest, c.needRest);
    EXPECT_EQ(t.tire, c.tire);
    EXPECT_EQ(t.recover, c.recover);
    EXPECT_EQ(t.restOver, c.restOver);
    EXPECT_EQ(t.restedUp, c.restedUp);
  }
  // A threshold below the tired one: the agent never tires above it (the player would).
  EXPECT_FALSE(game::TickStamina(10, 100, true, false, 2, 4, 10, 5).tire);
  // Both calls land on 8, under the tired threshold of 10. With a rest threshold of 5 no rest is
  // needed yet, which blocks tiring; without that argument the tired threshold decides alone.
  EXPECT_TRUE(game::TickStamina(10, 100, true, false, 2, 4, 10).tire);
}

TEST(ConditionRules, BoostStepsAndTheirBars) {
  struct Case {
    float left, duration;
    bool clamp;
    float after, bar;
  };
  // A step takes 0.5 off, and the bar is what is left over the duration. The clamp acts on the bar
  // alone: 0.25 becomes -0.25 either way, with a bar of 0 when clamped and -0.025 when not. A
  // duration of 0 gives a bar of 0.
  const Case cases[] = {
      {10, 10, true, 9.5f, 0.95f},         {0.5f, 10, true, 0, 0}, {0.25f, 10, true, -0.25f, 0},
      {0.25f, 10, false, -0.25f, -0.025f}, {3, 0, true, 2.5f, 0},  {3, 0, false, 2.5f, 0},
  };
  for (const Case& c : cases) {
    const game::BoostTick t = game::StepBoost(c.left, c.duration, c.clamp);
    EXPECT_FLOAT_EQ(t.left, c.after) << c.left << " of " << c.duration;
    EXPECT_FLOAT_EQ(t.bar, c.bar) << c.left << " of " << c.duration;
  }
  // A 10 s boost takes 20 steps.
  float left = 10;
  int steps = 0;
  // Halves are exact in a float, so the 20th step lands on 0 itself and rounding cannot add
  // another.
  for (; left > 0; ++steps) left = game::StepBoost(left, 10, true).left;
  EXPECT_EQ(steps, 20);
}

TEST(ConditionRules, AHitStartsOnceAndLastsItsUnpausedSteps) {
  struct Start {
    const char* name;
    ConditionFlags flags;
    // Matters only together with the Captured flag: true turns the hit away, false lets it start.
    bool capturedImmune;
    bool starts;
  };
  const Start starts[] = {
      {"normal", {}, true, true},
      {"boosted or tired: the hit replaces them", {.Tired = true, .Boosted = true}, true, true},
      {"already hit: no stacking, no restart", {.Hitted = true}, false, false},
      {"captured player", {.Captured = true}, true, false},
      {"captured agent", {.Captured = true}, false, true},
  };
  for (const Start& c : starts) EXPECT_EQ(game::HitStarts(c.flags, c.capturedImmune), c.starts) << c.name;

  // Steps taken by a whole hit, as the routine runs it: paused steps take nothing off, and a clear
  // (a boost or a refresher) ends it at the next step.
  struct Run {
    const char* name;
    int pausedFrom, pausedUntil;  // steps [from, until) run paused
    int clearedAt;                // the flag is cleared before this step; -1 never
    int steps;
  };
  const Run runs[] = {
      {"unpaused", 0, 0, -1, game::kHitSteps},
      {"three paused steps", 2, 5, -1, game::kHitSteps + 3},
      {"cleared before the fourth step", 0, 0, 3, 3},
      {"cleared before the first step", 0, 0, 0, 0},
  };
  for (const Run& r : runs) {
    int left = game::kHitSteps, steps = 0;
    bool hitted = true;
    for (;;) {
      // The clear comes before the check, so a flag cleared at 3 leaves exactly three steps taken.
      // Steps count from 0, so -1 never matches.
      if (steps == r.clearedAt) hitted = false;
      if (!game::HitGoesOn(left, hitted)) break;
      // A paused step is still counted though it leaves the remainder alone, which is why pausing
      // steps 2, 3 and 4 makes the run three longer.
      left = game::StepHit(left, steps >= r.pausedFrom && steps < r.pausedUntil);
      ++steps;
    }
    EXPECT_EQ(steps, r.steps) << r.name;
  }
}

}  // namespace
