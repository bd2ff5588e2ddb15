/*
 * Turns clip tracks into values on real objects. A layout merges the tracks' paths into a list of
 * targets, and Bind finds those targets under a root and records their resting values at the same
 * indices. A pose is then reset to rest, filled by Sample, or by SampleValues and Combine when
 * samples are shared, optionally blended, and written by Apply. Unbind writes the resting values
 * back, so it has to run before the targets are replaced. Rotation tracks carry precomputed turns,
 * which spare most of the trigonometry when few angles change.
 */
#include "engine/anim/pose_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/float_bits.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

std::uint8_t ChannelOf(TrackProperty p) {
  switch (p) {
    case TrackProperty::Position:
      return kChannelPosition;
    case TrackProperty::Rotation:
      return kChannelRotation;
    case TrackProperty::Scale:
      return kChannelScale;
    case TrackProperty::Color:
      return kChannelColor;
  }
  return 0;
}

// Bit for bit: -0 and 0 differ, a NaN matches only the same bits.
bool SameBits(const Quat& a, const Quat& b) {
  for (int i = 0; i < 4; ++i)
    if (FloatBits(a[i]) != FloatBits(b[i])) return false;
  return true;
}

enum AxisBit : std::uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4 };

// One angle as FromEuler turns it, degrees about `axis`.
Quat AxisTurn(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

// Stores for each key `whole`, used when the time falls on that key alone, one turn per axis for
// the stretch to the next key, and `steady`, their product, for a stretch where no angle changes.
RotationKeys::RotationKeys(const Track& track) {
  keys_.resize(track.keys.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Vec4& a = track.keys[i].value;
    Key& k = keys_[i];
    k.whole = FromEuler(Vec3(a));
    // Between keys an angle that stays put still comes out of the interpolation as a + 0: the
    // same bits as a, except that -0 becomes +0.
    k.x = AxisTurn(a.x + 0.0f, kRight);
    k.y = AxisTurn(a.y + 0.0f, kUp);
    k.z = AxisTurn(a.z + 0.0f, kForward);
    k.steady = k.y * k.x * k.z;
    if (i + 1 == keys_.size()) continue;
    const Vec4& b = track.keys[i + 1].value;
    // An angle that is not finite never stays put under interpolation (inf - inf is NaN).
    auto changes = [](float from, float to) { return !(from == to) || !std::isfinite(from); };
    // Going from (0, 0, 0) to (0, 90, 0) sets only kAxisY, so Sample builds one turn and reuses
    // the stored x and z.
    k.changing =
        static_cast<std::uint8_t>((changes(a.x, b.x) ? kAxisX : 0) | (changes(a.y, b.y) ? kAxisY : 0) |
                                  (changes(a.z, b.z) ? kAxisZ : 0));
  }
}

// `track` must be the one these keys were built from, as the key index found in it is used on
// keys_ too.
Quat RotationKeys::Sample(const Track& track, float time) const {
  const Track::Span s = track.Locate(time);
  const Key& k = keys_[s.key];
  if (!s.between) return k.whole;
  if (!k.changing) return k.steady;
  // The interpolation of Track::Sample, angle by angle, for the angles that change.
  const Vec4& a = track.keys[s.key].value;
  const Vec4& b = track.keys[s.key + 1].value;
  const float w = s.weight;
  const Quat x = k.changing & kAxisX ? AxisTurn(a.x + (b.x - a.x) * w, kRight) : k.x;
  const Quat y = k.changing & kAxisY ? AxisTurn(a.y + (b.y - a.y) * w, kUp) : k.y;
  const Quat z = k.changing & kAxisZ ? AxisTurn(a.z + (b.z - a.z) * w, kForward) : k.z;
  return y * x * z;  // FromEuler's order
}

// Tracks with the same path share one target, across clips too, and their channel bits add up. In
// an empty layout, tracks on "ArmL", "ArmL" and "" give the map 0, 0, 1. The returned index serves
// both trackTargets_ and rotations_, so the two must grow together.
int BindingLayout::AddClip(const AnimationClip& clip) {
  std::vector<int> map;
  map.reserve(clip.Tracks().size());
  for (const Track& track : clip.Tracks()) {
    auto it =
        std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.path == track.path; });
    if (it == targets_.end()) {
      targets_.push_back({track.path, 0});
      // push_back may move the storage, so the iterator is taken afresh.
      it = targets_.end() - 1;
    }
    it->channels |= ChannelOf(track.property);
    map.push_back(static_cast<int>(it - targets_.begin()));
  }
  trackTargets_.push_back(std::move(map));
  std::vector<RotationKeys> rotations;
  rotations.reserve(clip.Tracks().size());
  // Tracks of other properties get an empty entry, which keeps rotations and tracks on the same
  // index.
  for (const Track& track : clip.Tracks())
    rotations.push_back(track.property == TrackProperty::Rotation ? RotationKeys(track) : RotationKeys());
  rotations_.push_back(std::move(rotations));
  return static_cast<int>(trackTargets_.size()) - 1;
}

// An index out of range, such as the -1 of a state without a clip, gives an empty span, and
// sampling with it leaves the pose as it was.
std::span<const int> BindingLayout::TrackTargets(int clipIndex) const {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(trackTargets_.size())) return {};
  return trackTargets_[static_cast<std::size_t>(clipIndex)];
}

std::span<const RotationKeys> BindingLayout::Rotations(int clipIndex) const {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(rotations_.size())) return {};
  return rotations_[static_cast<std::size_t>(clipIndex)];
}

void PoseBinding::Bind(Object& root, const BindingLayout& layout) {
  // Puts the old targets back to rest first, so that the values read below are resting values and
  // not an animated pose.
  Unbind();
  targets_.resize(layout.Targets().size());
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const BindingLayout::Target& t = layout.Targets()[i];
    Bound& b = targets_[i];
    Object* o = &root;
    if (!t.path.empty()) {
      Transform* found = root.GetTransform().Find(t.path);
      o = found ? &found->GetObject() : nullptr;
    }
    if (!o) continue;  // a missing target: its tracks do nothing
    b.object = o;
    b.channels = t.channels;
    const Transform& tr = o->GetTransform();
    b.rest.position = tr.LocalPosition();
    b.rest.rotation = tr.LocalRotation();
    b.rest.scale = tr.LocalScale();
    if (t.channels & kChannelColor) {
      if (auto* r = o->GetComponent<MeshRenderer>()) {
        b.renderer = r;
        b.rest.color = r->UniqueMaterial().color;  // its own copy: a shared material stays as it is
      } else {
        // With no renderer to colour, dropping the bit makes Apply skip this channel.
        b.channels &= static_cast<std::uint8_t>(~kChannelColor);
      }
    }
  }
  bound_ = true;
}

void PoseBinding::Unbind() {
  if (bound_) {
    Pose rest;
    Reset(rest);
    Apply(rest);
  }
  targets_.clear();
  bound_ = false;
}

void PoseBinding::Reset(Pose& pose) const {
  pose.resize(targets_.size());
  for (std::size_t i = 0; i < targets_.size(); ++i) pose[i] = targets_[i].rest;
}

void PoseBinding::Sample(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
                         float localTime) const {
  SampleTracks(pose, clip, trackTargets, {}, localTime);
}

void PoseBinding::Sample(Pose& pose, const AnimationClip& clip, const BindingLayout& layout, int clipIndex,
                         float localTime) const {
  SampleTracks(pose, clip, layout.TrackTargets(clipIndex), layout.Rotations(clipIndex), localTime);
}

// The track's property decides which field of the result is filled, and Put reads that same field.
TrackValue PoseBinding::SampleTrack(const Track& track, const RotationKeys* keys, float localTime) {
  TrackValue v;
  if (track.property == TrackProperty::Rotation)
    v.rotation =
        keys && keys->Fits(track) ? keys->Sample(track, localTime) : FromEuler(Vec3(track.Sample(localTime)));
  else
    v.value = track.Sample(localTime);
  return v;
}

// Each case starts from the rest value, not from what `out` holds, so of two tracks on one
// property of a target the later wins. With rest x 2 and key x 3, a relative position gives 5, a
// relative scale 6 and an absolute track 3. A relative rotation multiplies on the right, so it
// turns about the resting object's own axes.
void PoseBinding::Put(PoseValue& out, const PoseValue& rest, const Track& track, const TrackValue& v) {
  switch (track.property) {
    case TrackProperty::Position:
      out.position = track.relative ? rest.position + Vec3(v.value) : Vec3(v.value);
      break;
    case TrackProperty::Rotation:
      out.rotation = track.relative ? rest.rotation * v.rotation : v.rotation;
      break;
    case TrackProperty::Scale:
      out.scale = track.relative ? rest.scale * Vec3(v.value) : Vec3(v.value);
      break;
    case TrackProperty::Color:
      out.color = track.relative ? rest.color * v.value : v.value;
      break;
  }
}

void PoseBinding::SampleTracks(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
                               std::span<const RotationKeys> rotations, float localTime) const {
  const std::vector<Track>& tracks = clip.Tracks();
  const std::size_t n = std::min(tracks.size(), trackTargets.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A negative index becomes a huge size_t here and fails the range test below.
    const auto target = static_cast<std::size_t>(trackTargets[i]);
    if (target >= pose.size() || target >= targets_.size()) continue;
    const Track& track = tracks[i];
    Put(pose[target], targets_[target].rest, track,
        SampleTrack(track, i < rotations.size() ? &rotations[i] : nullptr, localTime));
  }
}

// No rest value enters here, which lets objects with different rest poses share the result;
// Combine brings the rest in. Entry i belongs to track i.
void PoseBinding::SampleValues(std::vector<TrackValue>& out, const AnimationClip& clip,
                               const BindingLayout& layout, int clipIndex, float localTime) {
  const std::vector<Track>& tracks = clip.Tracks();
  const std::span<const RotationKeys> rotations = layout.Rotations(clipIndex);
  out.resize(tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i)
    out[i] = SampleTrack(tracks[i], i < rotations.size() ? &rotations[i] : nullptr, localTime);
}

void PoseBinding::Combine(Pose& pose, const AnimationClip& clip, std::span<const int> trackTargets,
                          std::span<const TrackValue> values) const {
  const std::vector<Track>& tracks = clip.Tracks();
  const std::size_t n = std::min({tracks.size(), trackTargets.size(), values.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const auto target = static_cast<std::size_t>(trackTargets[i]);
    if (target >= pose.size() || target >= targets_.size()) continue;
    Put(pose[target], targets_[target].rest, tracks[i], values[i]);
  }
}

// Weight 0 gives `from` and weight 1 keeps `into`: x going from 0 to 10 at 0.25 gives 2.5.
// glm::slerp takes the shorter way round.
void PoseBinding::Blend(Pose& into, const Pose& from, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  const std::size_t n = std::min(into.size(), from.size());
  for (std::size_t i = 0; i < n; ++i) {
    PoseValue& a = into[i];
    const PoseValue& b = from[i];
    a.position = glm::mix(b.position, a.position, w);
    a.rotation = glm::slerp(b.rotation, a.rotation, w);
    a.scale = glm::mix(b.scale, a.scale, w);
    a.color = glm::mix(b.color, a.color, w);
  }
}

void PoseBinding::Apply(const Pose& pose) {
  const std::size_t n = std::min(pose.size(), targets_.size());
  for (std::size_t i = 0; i < n; ++i) {
    Bound& b = targets_[i];
    // Channels that no track drives are not written, so other code can go on setting them.
    if (!b.channels) continue;
    Object* o = b.object.Get();
    if (!o) continue;
    Transform& t = o->GetTransform();
    const PoseValue& p = pose[i];
    if (b.channels & kChannelPosition) t.SetLocalPosition(p.position);
    // Skips the write when the same rotation is asked for again and the object still holds what
    // the last write left. A turn made by other code in between changes those bits, and the
    // rotation is written again.
    if ((b.channels & kChannelRotation) && !(b.rotationWritten && SameBits(p.rotation, b.rotationIn) &&
                                             SameBits(t.LocalRotation(), b.rotationOut))) {
      t.SetLocalRotation(p.rotation);
      b.rotationWritten = true;
      b.rotationIn = p.rotation;
      // Read back rather than copied from `p`, so the test above compares with what the transform
      // really reports.
      b.rotationOut = t.LocalRotation();
    }
    if (b.channels & kChannelScale) t.SetLocalScale(p.scale);
    if (b.channels & kChannelColor)
      if (MeshRenderer* r = b.renderer.Get()) r->UniqueMaterial().color = p.color;
  }
}

}  // namespace engine
