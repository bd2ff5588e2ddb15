/*
 * Stores keyframed tracks and timed events, and reads a track's value at a given time. AddTrack
 * and AddEvent keep their lists in time order, which the binary search in Locate depends on.
 * LocalTime maps a running play time into the clip, and Sample blends the two keys that Locate
 * finds around a time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs at least one key; Sample checks that first. Outside the keys it returns the nearest end
// key with no blending.
Track::Span Track::Locate(float time) const {
  if (!(time > keys.front().time)) return {0, 0, false};  // also NaN
  if (time >= keys.back().time) return {keys.size() - 1, 0, false};
  // First key after `time`; the one before it exists because time > the first key.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  float w = span > 0 ? (time - a.time) / span : 1.0f;
  // Halfway-style easing: keys at 1 and 3 sampled at 1.5 give 0.25, which becomes 0.15625.
  if (interpolation == Interpolation::Smooth) w = w * w * (3.0f - 2.0f * w);
  return {static_cast<std::size_t>(next - keys.begin()) - 1, w, true};
}

Vec4 Track::Sample(float time) const {
  if (keys.empty()) return Vec4{0.0f};
  const Span s = Locate(time);
  const Vec4& a = keys[s.key].value;
  if (!s.between) return a;
  return a + (keys[s.key + 1].value - a) * s.weight;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0 ? length : 0), explicitLength_(length > 0), loop_(loop) {}

Track& AnimationClip::AddTrack(std::string path, TrackProperty property, std::vector<Keyframe> keys,
                               Interpolation interpolation, bool relative) {
  // Stable, so keys sharing a time keep their given order and the last one wins from that time on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Keys extend the length only when the constructor got no positive one.
  if (!explicitLength_ && !keys.empty()) length_ = std::max(length_, keys.back().time);
  tracks_.push_back({std::move(path), property, interpolation, relative, std::move(keys)});
  return tracks_.back();
}

void AnimationClip::AddEvent(float time, std::string name) {
  ClipEvent e{std::max(0.0f, time), std::move(name)};
  // Events at equal times stay in the order they were added.
  const auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                                   [](float t, const ClipEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

float AnimationClip::Length() const { return length_; }

// With length 2, looping maps 5 to 1 and -0.5 to 1.5; without looping 5 becomes 2.
float AnimationClip::LocalTime(double playTime, bool loop) const {
  const double len = length_;
  if (!std::isfinite(playTime)) return 0;
  if (len <= 0) return 0;
  if (loop) {
    double t = std::fmod(playTime, len);
    if (t < 0) t += len;
    if (t >= len) t = 0;  // fmod of a negative value can round up to len
    return static_cast<float>(t);
  }
  return static_cast<float>(std::clamp(playTime, 0.0, len));
}

}  // namespace engine
