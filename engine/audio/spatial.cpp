/*
 * Turns a listener pose and a voice placement into gain and pan, using distance for the first and
 * the listener's right-hand direction for the second.
 */
#include "engine/audio/spatial.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SaneDistances(float& minDistance, float& maxDistance) {
  // The minimum is repaired first because the maximum is checked against it.
  if (!std::isfinite(minDistance) || minDistance < 0) minDistance = 0;
  if (!std::isfinite(maxDistance) || maxDistance < minDistance) maxDistance = minDistance;
}

HeardMix Hear(const ListenerPose& listener, const VoicePlacement& voice) {
  if (!voice.spatial) return {};
  float lo = voice.minDistance, hi = voice.maxDistance;
  SaneDistances(lo, hi);
  const Vec3 offset = voice.position - listener.position;
  const float d = glm::length(offset);
  HeardMix mix;
  // Testing this first avoids dividing by zero when both distances are equal. With 1 and 20, a
  // distance of 10.5 gives gain 0.5.
  if (d <= lo) {
    mix.gain = 1;
  } else if (d >= hi) {
    mix.gain = 0;
  } else {
    mix.gain = 1 - (d - lo) / (hi - lo);
  }
  // The engine's axes are left-handed (right = up × forward).
  const Vec3 right = glm::cross(listener.up, listener.forward);
  const float rightLength = glm::length(right);
  // Pan stays 0 when no direction can be normalized.
  if (d > 1e-4f && rightLength > 1e-6f)
    mix.pan = std::clamp(glm::dot(offset / d, right / rightLength), -1.0f, 1.0f);
  return mix;
}

}  // namespace engine
