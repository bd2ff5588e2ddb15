#include <gtest/gtest.h>

#include "engine/platform/web/wheel_steps.h"

namespace engine {
namespace {

TEST(WebWheel, DomDeltasBecomeNotchesUpPositive) {
  struct Case {
    double deltaY;
    WheelDeltaUnit unit;
    float steps;
  } cases[] = {
      {-100.0, WheelDeltaUnit::Pixel, 1.0f},  // a notch turned away from the user scrolls up
      {100.0, WheelDeltaUnit::Pixel, -1.0f}, {250.0, WheelDeltaUnit::Pixel, -2.5f},
      {-4.0, WheelDeltaUnit::Pixel, 0.04f},  // a touchpad's fraction is kept
      {-3.0, WheelDeltaUnit::Line, 1.0f},    {6.0, WheelDeltaUnit::Line, -2.0f},
      {1.0, WheelDeltaUnit::Page, -80.0f},   {0.0, WheelDeltaUnit::Line, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WheelSteps(c.deltaY, c.unit), c.steps)
        << c.deltaY << " in unit " << static_cast<int>(c.unit);
}

}  // namespace
}  // namespace engine
