/*
 * Converts a wheel delta to notches by dividing by one notch's size in the given unit.
 */
#include "engine/platform/web/wheel_steps.h"

namespace engine {

float WheelSteps(double deltaY, WheelDeltaUnit unit) {
  double perStep = 100.0;
  switch (unit) {
    case WheelDeltaUnit::Pixel:
      perStep = 100.0;
      break;
    case WheelDeltaUnit::Line:
      perStep = 3.0;
      break;
    case WheelDeltaUnit::Page:
      perStep = 1.0 / 80.0;
      break;
  }
  // Fractions survive: 250 pixels give -2.5.
  return static_cast<float>(-deltaY / perStep);
}

}  // namespace engine
