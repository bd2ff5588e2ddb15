/*
 * Compares a new frame's placements with a copy of the last kept one. Keep stores the matrices,
 * camera positions, text positions and focus; Shows rejects on fingerprint or counts first, then
 * compares number by number and stops at the first difference.
 */
#include "engine/render/shown_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The tolerance grows with the values: about 0.001 around 1000, but still 0.000001 at 0. Testing
// equality first lets equal infinities match, since their difference is NaN.
bool Near(float a, float b) {
  return a == b || std::abs(a - b) <= ShownFrame::kHair * (1.0f + std::max(std::abs(a), std::abs(b)));
}
bool Near(const Vec3& a, const Vec3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!Near(a[c][r], b[c][r])) return false;
  return true;
}

}  // namespace

bool ShownFrame::Shows(const FrameDraw& f, std::uint64_t fingerprint) const {
  // The fingerprint holds the counts of passes, instances and text vertices.
  if (!kept_ || fingerprint != fingerprint_ || f.passes.size() != views_.size() ||
      f.instances.size() != models_.size() || f.text.size() != text_.size())
    return false;
  if (!Near(Vec3(f.focus), focus_)) return false;
  // Keep fills views_ and cameras_ together, so one index serves both; the size checks above keep
  // it in range.
  for (std::size_t i = 0; i < views_.size(); ++i)
    if (!Near(f.passes[i].viewProjection, views_[i]) || !Near(f.passes[i].cameraPosition, cameras_[i]))
      return false;
  for (std::size_t i = 0; i < models_.size(); ++i)
    if (!Near(f.instances[i].model, models_[i])) return false;
  for (std::size_t i = 0; i < text_.size(); ++i)
    if (!Near(f.text[i].position, text_[i])) return false;
  return true;
}

void ShownFrame::Keep(const FrameDraw& f, std::uint64_t fingerprint) {
  kept_ = true;
  fingerprint_ = fingerprint;
  focus_ = Vec3(f.focus);
  views_.clear();
  cameras_.clear();
  for (const CameraPass& p : f.passes) {
    views_.push_back(p.viewProjection);
    cameras_.push_back(p.cameraPosition);
  }
  models_.resize(f.instances.size());
  for (std::size_t i = 0; i < models_.size(); ++i) models_[i] = f.instances[i].model;
  text_.resize(f.text.size());
  for (std::size_t i = 0; i < text_.size(); ++i) text_[i] = f.text[i].position;
}

}  // namespace engine
