#pragma once
// A keyframed animation: tracks over named descendants of the animated object, a length, a wrap
// mode and optional events. Built in code, then shared (read-only) by every object that plays it.
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// What a track drives on its target.
enum class TrackProperty {
  Position,  ///< local position, units
  Rotation,  ///< local rotation as Euler degrees (Z, then X, then Y), interpolated per angle
  Scale,     ///< local scale
  Color,     ///< the colour (rgba) of the target's MeshRenderer (its own copy of the material)
};

/// How values between two keys are found.
enum class Interpolation {
  Linear,  ///< straight line between the keys
  Smooth,  ///< eases out of one key and into the next (smoothstep), so swings slow at their ends
};

/// One value at one time. Position, rotation and scale use x, y, z; colour uses all four.
struct Keyframe {
  float time = 0;  ///< seconds from the clip's start
  Vec4 value{0.0f};
  Keyframe(float t, Vec3 v) : time(t), value(v, 1.0f) {}
  Keyframe(float t, Vec4 v) : time(t), value(v) {}
};

/// Keys over one property of one object. Keys are kept sorted by time.
struct Track {
  /// Target below the animated object: "" is the object itself, "Figure/ArmL" descends by name.
  std::string path;
  TrackProperty property = TrackProperty::Position;
  Interpolation interpolation = Interpolation::Smooth;
  /// Relative to the target's resting value, so one clip suits objects placed, turned or sized
  /// differently: positions add, rotations turn from the rest, scales and colours multiply.
  bool relative = true;
  std::vector<Keyframe> keys;

  /// Where `time` falls among the keys: key `key` alone (at or outside the ends), or `between` it
  /// and the next, `weight` of the way there (eased as the track eases).
  struct Span {
    std::size_t key = 0;
    float weight = 0;
    bool between = false;
  };
  /// Needs at least one key.
  Span Locate(float time) const;

  /// Value at `time` seconds (before the first key: the first; after the last: the last).
  Vec4 Sample(float time) const;
};

/// A named moment in a clip; players report it when their playback passes it.
struct ClipEvent {
  float time = 0;  ///< seconds from the clip's start
  std::string name;
};

/// A clip. Add everything before the first object plays it; afterwards it is read-only.
class AnimationClip {
 public:
  /// `length` in seconds; 0 or less: the time of the last key (worked out as tracks are added).
  explicit AnimationClip(std::string name, float length = 0, bool loop = false);

  /// Convenience for shared clips: `AnimationClip::Make("run", 0.6f, true)`.
  static std::shared_ptr<AnimationClip> Make(std::string name, float length = 0, bool loop = false) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
  }

  /// Adds a track (its keys are sorted by time here); returns it for tweaks.
  Track& AddTrack(std::string path, TrackProperty property, std::vector<Keyframe> keys,
                  Interpolation interpolation = Interpolation::Smooth, bool relative = true);
  void AddEvent(float time, std::string name);

  const std::string& Name() const { return name_; }
  /// Seconds; never negative.
  float Length() const;
  bool Loop() const { return loop_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  /// Sorted by time.
  const std::vector<ClipEvent>& Events() const { return events_; }

  /// Playback time (unwrapped seconds, any sign) → the time to sample: wrapped into [0, length)
  /// when looping, clamped to [0, length] otherwise. `loop` overrides the clip's own flag.
  float LocalTime(double playTime) const { return LocalTime(playTime, loop_); }
  float LocalTime(double playTime, bool loop) const;

  /// Calls `fire` for each event passed when playback moves from `from` to `to` (unwrapped seconds,
  /// `from` < `to`): an event at time e fires when from <= e < to, counting every loop; a once clip
  /// also fires its events at exactly its end when `to` reaches it. Nothing fires backwards.
  template <class F>
  void ForEachEventBetween(double from, double to, bool loop, F&& fire) const;

 private:
  std::string name_;
  float length_;
  bool explicitLength_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<ClipEvent> events_;
};

template <class F>
void AnimationClip::ForEachEventBetween(double from, double to, bool loop, F&& fire) const {
  if (events_.empty() || !(to > from)) return;
  const double len = Length();
  if (!loop || len <= 0) {
    for (const ClipEvent& e : events_) {
      const bool atEnd = e.time >= len && to >= len && from < len;
      if ((e.time >= from && e.time < to) || atEnd) fire(e);
    }
    return;
  }
  // A frame rarely spans more than one loop; the cap keeps a huge step from spinning here.
  double cycle = std::floor(from / len);
  for (int guard = 0; guard < 4 && cycle * len < to; ++guard, cycle += 1) {
    const double base = cycle * len;
    for (const ClipEvent& e : events_) {
      const double at = base + e.time;
      if (at >= from && at < to) fire(e);
    }
  }
}

}  // namespace engine
