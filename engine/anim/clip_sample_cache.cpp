#include "engine/anim/clip_sample_cache.h"

#include <algorithm>

#include "engine/anim/animator_controller.h"
#include "engine/core/float_bits.h"

namespace engine {

const std::vector<TrackValue>* ClipSampleCache::Values(
    const std::shared_ptr<const AnimatorController>& controller, int state, float localTime) {
  if (!controller || state < 0 || static_cast<std::size_t>(state) >= controller->States().size())
    return nullptr;
  // The time bit for bit: equal times that differ in bits (0 and -0) could sample differently.
  const auto bits = FloatBits(localTime);
  for (std::size_t i = 0; i < used_; ++i) {
    const Entry& e = entries_[i];
    if (e.controller == controller && e.state == state && e.timeBits == bits) return &e.values;
  }
  const AnimatorState& s = controller->States()[static_cast<std::size_t>(state)];
  if (!s.clip || used_ == kCapacity) return nullptr;
  if (entries_.empty()) entries_.resize(kCapacity);
  Entry& e = entries_[used_++];
  // Entries pass from clip to clip: when one is short of room, all get room for this controller's
  // largest clip at once, so the buffers grow once per controller rather than clip by clip.
  if (e.values.capacity() < s.clip->Tracks().size()) {
    std::size_t most = 0;
    for (const AnimatorState& any : controller->States())
      if (any.clip) most = std::max(most, any.clip->Tracks().size());
    for (Entry& each : entries_) each.values.reserve(most);
  }
  e.controller = controller;
  e.state = state;
  e.timeBits = bits;
  PoseBinding::SampleValues(e.values, *s.clip, controller->Layout(), s.layoutClip, localTime);
  return &e.values;
}

void ClipSampleCache::Release() {
  for (std::size_t i = 0; i < used_; ++i) entries_[i].controller.reset();
  used_ = 0;
}

}  // namespace engine
