#pragma once
// Track values shared by the animators of one animation pass: crowds of characters play the same
// state of the same controller in step, and each would otherwise redo the same keyframe search and
// trigonometry. Sampling is a pure function of the clip and the time, so sharing changes no result.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/pose_binding.h"

namespace engine {

class AnimatorController;

class ClipSampleCache {
 public:
  /// Most distinct (controller, state, time) samples kept in one pass; past that, callers sample
  /// for themselves (a pass where every animator is out of step gains nothing from sharing).
  static constexpr std::size_t kCapacity = 16;

  /// The track values of state `state` of `controller` at `localTime`, sampled on the first request
  /// of the pass; null when the cache is full. Valid until the next request or Release.
  const std::vector<TrackValue>* Values(const std::shared_ptr<const AnimatorController>& controller,
                                        int state, float localTime);
  /// Ends the pass: lets go of the controllers (their buffers are kept for the next pass).
  void Release();

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;  // held, so its address means it alone
    int state = -1;
    std::uint32_t timeBits = 0;
    std::vector<TrackValue> values;
  };
  std::vector<Entry> entries_;
  std::size_t used_ = 0;
};

}  // namespace engine
