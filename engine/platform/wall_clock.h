#pragma once
// The calendar time, as a service: game logic runs on game time, but a few things must outlast a
// restart (a cooldown's end). Tests pass a clock of their own.
#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  /// Whole seconds since 1970-01-01 UTC. The user may set the clock back or forward at any time.
  virtual std::int64_t NowSeconds() const = 0;
  /// The system's clock; lives for the whole program.
  static const WallClock& System();
};

}  // namespace engine
