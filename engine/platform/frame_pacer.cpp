#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double refreshHz, bool displaySyncs)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)), pacing_(!displaySyncs) {}

double FramePacer::SleepAfter(double now) {
  if (!pacing_) {
    if (!probeStart_) {
      probeStart_ = now;
      probeFrames_ = 0;
      return 0;
    }
    if (++probeFrames_ < kProbeFrames) return 0;
    // Three quarters of the refresh period leaves room for a display that runs a little fast.
    const bool tooFast = now - *probeStart_ < probeFrames_ * period_ * 0.75;
    probeStart_ = now;
    probeFrames_ = 0;
    if (!tooFast) return 0;
    pacing_ = true;
  }
  if (!due_) due_ = now;
  const double nextDue = *due_ + period_;
  if (now - nextDue > period_) {
    due_ = now;
    return 0;
  }
  due_ = nextDue;
  return std::max(0.0, nextDue - now);
}

}  // namespace engine
