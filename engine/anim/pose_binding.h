#pragma once
// What the animation components share: which descendants their clips drive (a layout, worked out
// once per clip or controller), the bound objects with their resting pose, and pose buffers that
// are sampled, blended and written without allocating.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/cached_handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class MeshRenderer;

/// Channel bits of a target.
enum ChannelBit : std::uint8_t {
  kChannelPosition = 1,
  kChannelRotation = 2,
  kChannelScale = 4,
  kChannelColor = 8,
};

/// A rotation track's keys turned into rotations once, so sampling redoes the trigonometry only
/// for the angles that change between the two keys it falls between. It gives the very rotation
/// FromEuler gives for the track's interpolated angles: the same pieces, put together in the
/// same order.
class RotationKeys {
 public:
  RotationKeys() = default;  // for tracks that are not rotations
  explicit RotationKeys(const Track& track);
  /// Made from a track with this many keys (a track changed since no longer fits).
  bool Fits(const Track& track) const { return !keys_.empty() && keys_.size() == track.keys.size(); }
  /// The rotation of `track` (the one this was made from) at `time`. Needs Fits(track).
  Quat Sample(const Track& track, float time) const;

 private:
  struct Key {
    Quat whole;                // the key's own rotation: at the key, before the first, after the last
    Quat y, x, z;              // its angles one by one, as FromEuler turns them
    Quat steady;               // towards the next key with no angle changing
    std::uint8_t changing{0};  // towards the next key: the axes whose angle changes (bits x, y, z)
  };
  std::vector<Key> keys_;
};

/// The distinct targets of a set of clips and, per clip, the target of each of its tracks.
class BindingLayout {
 public:
  struct Target {
    std::string path;
    std::uint8_t channels = 0;
  };
  /// Adds a clip's tracks; returns its index for TrackTargets.
  int AddClip(const AnimationClip& clip);
  const std::vector<Target>& Targets() const { return targets_; }
  /// Target index of every track of clip `clipIndex` (as returned by AddClip).
  std::span<const int> TrackTargets(int clipIndex) const;
  /// The rotation keys of every track of clip `clipIndex`, as its keys stood when it was added
  /// (empty entries for the tracks that are not rotations).
  std::span<const RotationKeys> Rotations(int clipIndex) const;

 private:
  std::vector<Target> targets_;
  std::vector<std::vector<int>> trackTargets_;
  std::vector<std::vector<RotationKeys>> rotations_;
};

/// One target's pose.
struct PoseValue {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  Vec4 color{1.0f};
};
using Pose = std::vector<PoseValue>;

/// What one track of a clip gives at one time, before it is put on a target's rest value: a
/// rotation for rotation tracks, the sampled value for the others. The same for every object
/// playing the clip at that time, so it can be sampled once and shared.
struct TrackValue {
  Quat rotation{1, 0, 0, 0};
  Vec4 value{0.0f};
};

/// The objects a layout names, found below a root, with their resting values.
class PoseBinding {
 public:
  /// Finds every target below `root` and records its current values as the rest pose. Targets that
  /// do not exist are left out (their tracks do nothing). Allocates; call when the layout changes.
  void Bind(Object& root, const BindingLayout& layout);
  /// Writes the rest pose back to the bound channels and forgets the targets.
  void Unbind();
  /// Room for a binding of `targets` targets, made ahead of Bind.
  void Reserve(std::size_t targets) { targets_.reserve(targets); }
  bool IsBound() const { return bound_; }
  std::size_t Size() const { return targets_.size(); }

  /// `pose` = the rest pose (sized once, then reused).
  void Reset(Pose& pose) const;
  /// Samples `clip` at `localTime` into `pose`, on top of what is there (rest for untouched channels).
  void Sample(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
              float localTime) const;
  /// The same for clip `clipIndex` of `layout`, with the rotations the layout worked out when the
  /// clip was added (a rotation track whose keys were added or removed since is turned as it stands).
  void Sample(Pose& pose, const AnimationClip& clip, const BindingLayout& layout, int clipIndex,
              float localTime) const;
  /// The value of every track of clip `clipIndex` of `layout` at `localTime` into `out` (resized,
  /// its capacity reused): what Sample puts on the rest pose.
  static void SampleValues(std::vector<TrackValue>& out, const AnimationClip& clip,
                           const BindingLayout& layout, int clipIndex, float localTime);
  /// Sample with values from SampleValues for the same clip and time: the very same pose.
  void Combine(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
               std::span<const TrackValue> values) const;
  /// `into` = `from` blended towards `into` by `weight` (0: all `from`, 1: all `into`).
  static void Blend(Pose& into, const Pose& from, float weight);
  /// Writes the bound channels of `pose` to the objects (skipping ones destroyed since).
  void Apply(const Pose& pose);

 private:
  struct Bound {
    CachedHandle<Object> object;          // read every frame
    CachedHandle<MeshRenderer> renderer;  // colour channel only
    std::uint8_t channels = 0;
    PoseValue rest;
    // The last rotation written and what the transform made of it (normalised): the same input
    // again, onto a transform still holding that, is no change, and needs no normalising.
    bool rotationWritten = false;
    Quat rotationIn{1, 0, 0, 0};
    Quat rotationOut{1, 0, 0, 0};
  };
  void SampleTracks(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
                    std::span<const RotationKeys> rotations, float localTime) const;
  static TrackValue SampleTrack(const Track& track, const RotationKeys* keys, float localTime);
  static void Put(PoseValue& out, const PoseValue& rest, const Track& track, const TrackValue& v);

  std::vector<Bound> targets_;
  bool bound_ = false;
};

}  // namespace engine
