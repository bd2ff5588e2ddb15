#pragma once
// How long a live window sleeps after a frame that showed nothing new, and how much game time the
// frame after the sleep then counts. It sleeps until an event comes or the next routine is due, so a
// still screen costs about one frame a second instead of one every longest frame; the frame after it
// counts the time slept, so game time keeps up with the clock and timers fire when they are due.
namespace engine {

class Engine;

struct IdleWait {
  /// The longest sleep: what counts time frame by frame (a hint that hides after a few seconds) is
  /// seen at most this late.
  static constexpr double kLongest = 1.0;

  /// Seconds to sleep with the next routine due in `dueIn` seconds of game time (infinity: none
  /// waits). Never less than the shortest of the old waits (`maxFrameTime`, 1 ms to 0.1 s), so work
  /// due every frame is not chased faster than that; never more than kLongest.
  static double Seconds(double dueIn, float maxFrameTime);
  /// The same for `engine`'s routines.
  static double Seconds(Engine& engine, float maxFrameTime);
};

}  // namespace engine
