/*
 * Builds a camera's matrices from its lens, pose and screen, and converts points between world,
 * viewport and screen. The constructor does the heavy work once; the conversions only read its
 * results. Going to the viewport uses the combined matrix, while the way back rebuilds the
 * camera-space point from the lens and applies cameraToWorld_, so no projection matrix is
 * inverted. Both directions must therefore agree on field of view and aspect.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// Clamps the edges rather than the size, so a rectangle hanging off the screen loses only the
// hidden part: x = -0.25 with width 0.5 on 1000 pixels gives 0 to 250. One wholly outside ends up
// with zero size.
Rect ClipToScreen(const Rect& r, Vec2 screen) {
  const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x,
          std::max(0.0f, y1 - y0) * screen.y};
}
}  // namespace

float EffectiveFieldOfView(const Lens& lens, float aspect) {
  float fov = std::clamp(lens.fieldOfView, 0.01f, 179.0f);
  if (lens.maxHorizontalFieldOfView > 0 && aspect > 0) {
    const float maxH = std::clamp(lens.maxHorizontalFieldOfView, 0.01f, 179.0f);
    // Converts the horizontal limit to a vertical one through the half-angle tangents. A limit of
    // 90 degrees at aspect 2 gives 2 * atan(1 / 2), about 53.1, so a 60 degree lens narrows to
    // that; at aspect 1 the limit is 90 and the lens keeps its 60.
    const float limit = glm::degrees(2.0f * std::atan(std::tan(glm::radians(maxH) * 0.5f) / aspect));
    fov = std::min(fov, limit);
  }
  return fov;
}

CameraView::CameraView(const Lens& lens, Vec3 position, Quat rotation, Vec2 screenSize)
    : lens_(lens), position_(position), rotation_(glm::normalize(rotation)) {
  pixelRect_ = ClipToScreen(lens.viewport, screenSize);
  // An empty rectangle gets aspect 1, which keeps the projection free of a division by zero.
  aspect_ = pixelRect_.height > 0 && pixelRect_.width > 0 ? pixelRect_.width / pixelRect_.height : 1.0f;
  // Our world is left-handed (+Z forward, +X right): flipping z after inverting the camera pose gives
  // GL's camera space, where the camera looks down −z with +x on the right. The flip mirrors winding,
  // which the GL backend accounts for with glFrontFace(GL_CW).
  const Mat4 pose = glm::translate(Mat4(1.0f), position_) * glm::mat4_cast(rotation_);
  const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  cameraToWorld_ = pose * flipZ;
  // flipZ is its own inverse, so this is the exact opposite of cameraToWorld_; change the two
  // together.
  view_ = flipZ * glm::inverse(pose);
  // Perspective needs a near plane above zero, and both projections divide by far minus near, so
  // far is kept beyond near.
  const float nearClip = std::max(lens.nearClip, 1e-4f);
  const float farClip = std::max(lens.farClip, nearClip + 1e-3f);
  if (lens.projection == Projection::Perspective) {
    projection_ =
        glm::perspective(glm::radians(EffectiveFieldOfView(lens, aspect_)), aspect_, nearClip, farClip);
  } else {
    const float h = lens.orthographicSize, w = h * aspect_;
    projection_ = glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  viewProjection_ = projection_ * view_;
}

Vec3 CameraView::WorldToViewportPoint(Vec3 world) const {
  const Vec4 clip = viewProjection_ * Vec4(world, 1.0f);
  // Camera space looks down -z, so the sign is turned to make points in front positive and points
  // behind negative.
  const float depth = -(view_ * Vec4(world, 1.0f)).z;
  // A point in the camera's own plane has w = 0 under perspective: keep it finite.
  const float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, depth};
}

Vec3 CameraView::ViewportToWorldPoint(Vec3 v) const {
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  Vec3 local;
  if (lens_.projection == Projection::Perspective) {
    const float t = std::tan(glm::radians(EffectiveFieldOfView(lens_, aspect_)) * 0.5f);
    // The view's half-height at distance z is t * z, so the offset grows with depth; at z = 0 each
    // viewport point falls on the camera's position.
    local = {nx * t * aspect_ * v.z, ny * t * v.z, -v.z};
  } else {
    // Here the offset ignores depth, since orthographic lines of sight are parallel.
    local = {nx * lens_.orthographicSize * aspect_, ny * lens_.orthographicSize, -v.z};
  }
  return Vec3(cameraToWorld_ * Vec4(local, 1.0f));
}

Vec3 CameraView::ScreenToViewport(Vec3 s) const {
  // An empty rectangle divides by 1 instead of 0, so the result stays finite.
  const float w = pixelRect_.width > 0 ? pixelRect_.width : 1.0f;
  const float h = pixelRect_.height > 0 ? pixelRect_.height : 1.0f;
  return {(s.x - pixelRect_.x) / w, (s.y - pixelRect_.y) / h, s.z};
}

Vec3 CameraView::ViewportToScreen(Vec3 v) const {
  return {pixelRect_.x + v.x * pixelRect_.width, pixelRect_.y + v.y * pixelRect_.height, v.z};
}

Ray CameraView::ViewportPointToRay(Vec2 v) const {
  // Two points one unit of depth apart under the same viewport point give the direction for both
  // projections: spreading rays in perspective, parallel ones in orthographic.
  const Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, lens_.nearClip});
  const Vec3 farPoint = ViewportToWorldPoint({v.x, v.y, lens_.nearClip + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray CameraView::ScreenPointToRay(Vec2 s) const {
  const Vec3 v = ScreenToViewport({s.x, s.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace engine
