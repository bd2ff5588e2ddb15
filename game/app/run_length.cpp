#include "game/app/run_length.h"

#include <algorithm>
#include <cmath>

namespace game {

long long FramesForSeconds(double seconds, int framesPerSecond) {
  const double frames = seconds * framesPerSecond;
  const double nearest = std::round(frames);
  // A decimal number of seconds is rarely exact in binary: 0.06 s at 50 a second is 3.0000000000000004.
  const double tolerance = 1e-9 * std::max(1.0, frames);
  const double count = std::abs(frames - nearest) <= tolerance ? nearest : std::ceil(frames);
  return std::max(1LL, static_cast<long long>(count));
}

}  // namespace game
