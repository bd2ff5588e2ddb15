#pragma once
// Game time of the running engine. Frame time is given to Engine::Frame; nothing reads a wall clock.

namespace engine {

/// Read-only view of the current engine's clock (valid while an Engine exists).
struct Time {
  /// Seconds of the current frame (inside FixedUpdate and physics: the fixed step).
  static float DeltaTime();
  /// Fixed step length in seconds (default 0.02).
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// Game seconds since the engine started, at the start of the current frame.
  static float TimeSinceStart();
  static double TimeSinceStartPrecise();
  /// Frames begun since the engine started (the first Frame call is frame 1).
  static long long FrameCount();
};

}  // namespace engine
