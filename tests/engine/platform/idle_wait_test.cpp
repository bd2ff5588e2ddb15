// How long a still window sleeps: until the next routine is due, between the longest frame's time
// (work due at once, or every frame, is not chased faster than the loop used to) and a second.
#include "engine/platform/idle_wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(IdleWait, SleepsUntilTheNextRoutineWithinItsBounds) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double dueIn;
    float maxFrameTime;
    double sleep;
  };
  const Case cases[] = {
      {"nothing waits", kNone, 0.1f, engine::IdleWait::kLongest},
      {"due in half a second", 0.5, 0.1f, 0.5},
      {"due far off", 30.0, 0.1f, engine::IdleWait::kLongest},
      {"due in less than a frame", 0.03, 0.1f, 0.1},
      {"due now (every frame)", 0.0, 0.1f, 0.1},
      {"overdue", -2.0, 0.1f, 0.1},
      {"unknown", std::nan(""), 0.1f, 0.1},
      {"a long longest frame still wakes within 0.1 s", 0.0, 0.5f, 0.1},
      {"a zero longest frame waits a millisecond", 0.0, 0.0f, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(engine::IdleWait::Seconds(c.dueIn, c.maxFrameTime), c.sleep);
  }
}

}  // namespace
