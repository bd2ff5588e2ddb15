#pragma once
// Where a sound is heard from: the listener's pose, a voice's placement and the distance rolloff the
// backends share, so the headless mix and the OpenAL one agree.
#include "engine/core/math.h"

namespace engine {

struct ListenerPose {
  Vec3 position{0, 0, 0};
  Vec3 forward = kForward;  ///< where "ahead" is; with `up` it decides left and right
  Vec3 up = kUp;
  bool operator==(const ListenerPose&) const = default;
};

/// A voice's place in the world. Flat voices (spatial false) are heard at the listener, unpanned.
struct VoicePlacement {
  bool spatial = false;
  Vec3 position{0, 0, 0};
  float minDistance = 1;   ///< full volume up to here
  float maxDistance = 20;  ///< silent from here on
  bool operator==(const VoicePlacement&) const = default;
};

/// What distance and direction do to a voice: gain 0..1 (before its volume), pan -1 (left)..1 (right).
struct HeardMix {
  float gain = 1;
  float pan = 0;
};

/// Linear rolloff: gain 1 within minDistance, falling in a straight line to 0 at maxDistance, 0 beyond.
/// Distances are made sane first (negative or non-finite min is 0; max below min is min).
HeardMix Hear(const ListenerPose& listener, const VoicePlacement& voice);

/// The distances as the backends use them (see Hear).
void SaneDistances(float& minDistance, float& maxDistance);

}  // namespace engine
