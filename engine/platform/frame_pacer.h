#pragma once
// Spaces a windowed loop's frames at the display's refresh rate when presenting does not wait for
// the display itself (no vsync: Xvfb, some drivers), so an idle game does not spin a core.
#include <optional>

namespace engine {

class FramePacer {
 public:
  /// Refresh rate used when the display does not say.
  static constexpr double kDefaultRefreshHz = 60.0;
  /// Frames measured before deciding whether a display that claims to sync really does.
  static constexpr int kProbeFrames = 30;

  /// `refreshHz` <= 0 (unknown) means kDefaultRefreshHz. `displaySyncs`: vsync is on, so presenting
  /// should already wait; the pacer then only watches, and starts pacing if frames still come
  /// faster than the display refreshes (a driver that accepts vsync and ignores it).
  FramePacer(double refreshHz, bool displaySyncs);

  /// Seconds between frames.
  double Period() const { return period_; }
  /// True while the pacer spaces frames itself.
  bool Pacing() const { return pacing_; }

  /// Call once a frame, right after presenting, with a steady clock in seconds. Returns how long to
  /// sleep before the next frame (0 when not pacing or running late). A frame late by less than a
  /// period is made up by the next one; a longer stall restarts the schedule instead of rushing.
  double SleepAfter(double now);

 private:
  double period_;
  bool pacing_;
  std::optional<double> due_;         // when the frame just presented was due to start, while pacing
  std::optional<double> probeStart_;  // first frame of the current probe, while watching
  int probeFrames_ = 0;
};

}  // namespace engine
