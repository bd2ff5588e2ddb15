#pragma once
// What the backend drew last, kept to tell whether a new frame would look any different. A frame
// whose fingerprint matches and whose placements (model and view matrices, text positions, the
// focus) are all within a hair's breadth of the drawn ones shows the same picture. The hair covers
// rounding that wanders in the last bits of a pose that stands still (a resting physics body's
// orientation goes back and forth by a few units in the last place, step after step), not motion:
// placements are compared with the frame drawn last, not the one before, so even the slowest
// movement is drawn once it has added up to more than a hair.
#include <cstdint>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class ShownFrame {
 public:
  /// Relative difference, per number, below which two placements count as the same (a millionth:
  /// about a hundredth of a pixel for anything on screen).
  static constexpr float kHair = 1e-6f;

  /// Whether `frame`, whose FrameFingerprint is `fingerprint`, shows what was kept. False while
  /// nothing is kept.
  bool Shows(const FrameDraw& frame, std::uint64_t fingerprint) const;
  /// Keeps `frame` as the one on screen.
  void Keep(const FrameDraw& frame, std::uint64_t fingerprint);
  /// Nothing is known to be on screen (hidden, uncovered, or drawn by someone else).
  void Forget() { kept_ = false; }
  bool Kept() const { return kept_; }

 private:
  bool kept_ = false;
  std::uint64_t fingerprint_ = 0;
  Vec3 focus_{0.0f};
  std::vector<Mat4> views_;
  std::vector<Vec3> cameras_;
  std::vector<Mat4> models_;
  std::vector<Vec3> text_;
};

}  // namespace engine
