#pragma once
// How many fixed frames a run of a given game time takes.

namespace game {

/// The smallest frame count whose game time reaches `seconds` at `framesPerSecond` fixed frames a
/// second. Exact where the time is a whole number of frames (1 s at 50 frames a second is 50 frames,
/// not 51 from a float frame time a hair under 0.02 s); otherwise rounded up. `seconds` must be
/// finite and positive.
long long FramesForSeconds(double seconds, int framesPerSecond);

}  // namespace game
