/*
 * Turns the time until the next routine into a sleep between a floor taken from maxFrameTime and
 * kLongest.
 */
#include "engine/platform/idle_wait.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

double IdleWait::Seconds(double dueIn, float maxFrameTime) {
  const double shortest = std::clamp(static_cast<double>(maxFrameTime), 0.001, 0.1);
  // With maxFrameTime 0.02, an overdue dueIn of -3 gives 0.02, while infinity gives 1.0.
  if (!(dueIn >= shortest)) return shortest;  // also NaN
  return std::min(dueIn, kLongest);
}

double IdleWait::Seconds(Engine& engine, float maxFrameTime) {
  return Seconds(engine.Routines().NextWakeAt() - engine.TimeSinceStart(), maxFrameTime);
}

}  // namespace engine
