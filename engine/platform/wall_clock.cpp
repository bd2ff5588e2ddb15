/*
 * Supplies the shared default clock, built on the first System() call; fractions of a second are
 * dropped, so 12.9 reads as 12.
 */
#include "engine/platform/wall_clock.h"

#include <chrono>

namespace engine {

namespace {

class SystemClock final : public WallClock {
 public:
  std::int64_t NowSeconds() const override {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

const WallClock& WallClock::System() {
  static const SystemClock clock;
  return clock;
}

}  // namespace engine
