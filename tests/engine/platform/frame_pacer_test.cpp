// Frame pacing without vsync: sleeps that hold the display's rate, no catch-up bursts after a
// stall, and a probe that catches a driver that claims vsync but does not wait.
#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

// Runs `frames` frames that each take `work` seconds, sleeping as told; returns the mean interval.
double MeanInterval(FramePacer& pacer, int frames, double work, double* clock) {
  const double start = *clock;
  for (int i = 0; i < frames; ++i) {
    *clock += work;
    *clock += pacer.SleepAfter(*clock);
  }
  return (*clock - start) / frames;
}

TEST(FramePacer, HoldsTheRefreshRateWhateverTheFrameCosts) {
  struct Case {
    double refreshHz, work, expectedPeriod;
  };
  for (const Case& c : {Case{60, 0.001, 1 / 60.0}, Case{0, 0.0, 1 / 60.0}, Case{-5, 0.01, 1 / 60.0},
                        Case{144, 0.002, 1 / 144.0}, Case{60, 0.016, 1 / 60.0}}) {
    SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz, " << c.work << " s of work");
    FramePacer pacer(c.refreshHz, false);
    EXPECT_TRUE(pacer.Pacing());
    EXPECT_DOUBLE_EQ(pacer.Period(), c.expectedPeriod);
    double clock = 100;
    MeanInterval(pacer, 1, c.work, &clock);  // the first frame sets the schedule
    EXPECT_NEAR(MeanInterval(pacer, 600, c.work, &clock), c.expectedPeriod, 1e-6);
  }
}

TEST(FramePacer, ALateFrameIsMadeUpAndAStallIsNotFollowedByABurst) {
  FramePacer pacer(60, false);
  const double p = pacer.Period();
  double clock = 0;
  MeanInterval(pacer, 10, 0.001, &clock);
  const double due = clock;  // this frame starts on time
  // Half a period late: no sleep now, a shorter one next, and the frame after is due on schedule.
  clock += 1.5 * p;
  EXPECT_EQ(pacer.SleepAfter(clock), 0.0);
  clock += 0.1 * p;
  EXPECT_NEAR(clock + pacer.SleepAfter(clock), due + 2 * p, 1e-9);
  // A stall of many frames: the frames after it are spaced at once, not run back to back.
  clock = due + 40 * p;
  clock += pacer.SleepAfter(clock);
  for (int i = 0; i < 5; ++i) {
    const double start = clock;
    clock += 0.001;
    clock += pacer.SleepAfter(clock);
    EXPECT_NEAR(clock - start, p, 1e-9) << i;
  }
}

TEST(FramePacer, TrustsARealVsyncAndPacesAFalseOne) {
  struct Case {
    const char* what;
    double swapWait;  // how long presenting waits
    bool paces;
  };
  for (const Case& c : {Case{"display waits", 1 / 60.0, false}, Case{"driver ignores vsync", 0.0005, true},
                        Case{"slow frames", 0.05, false}}) {
    SCOPED_TRACE(c.what);
    FramePacer pacer(60, true);
    double clock = 0;
    for (int i = 0; i < FramePacer::kProbeFrames * 3; ++i) {
      clock += c.swapWait;
      const double sleep = pacer.SleepAfter(clock);
      if (!pacer.Pacing()) {
        EXPECT_EQ(sleep, 0.0);
      }
      clock += sleep;
    }
    EXPECT_EQ(pacer.Pacing(), c.paces);
  }
}

}  // namespace
