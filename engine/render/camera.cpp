/*
 * Ties a camera component to its render system and answers questions about its current view. View
 * gathers the lens, the object's pose and the screen size, and rebuilds the cached matrices only
 * when one of them has changed; the header's point conversions all go through it. Nothing has to
 * mark the cache stale, because the inputs are compared on each call.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/float_bits.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"

namespace engine {

void Camera::SetPerspective(float fieldOfViewDegrees, float nearClip, float farClip) {
  lens.projection = Projection::Perspective;
  lens.fieldOfView = fieldOfViewDegrees;
  lens.nearClip = nearClip;
  lens.farClip = farClip;
}

void Camera::SetOrthographic(float halfHeight, float nearClip, float farClip) {
  lens.projection = Projection::Orthographic;
  lens.orthographicSize = halfHeight;
  lens.nearClip = nearClip;
  lens.farClip = farClip;
}

Vec2 Camera::ScreenSize() const {
  // The registered system is the quick path; a camera without one searches the engine, then falls
  // back to default settings.
  if (system_) return system_->ScreenSize();
  if (const RenderSystem* s = RenderSystem::Find(GetScene().GetEngine())) return s->ScreenSize();
  const RenderSettings defaults;
  return {static_cast<float>(defaults.screenWidth), static_cast<float>(defaults.screenHeight)};
}

namespace {

// Bit for bit, so that a kept view is exactly the one a fresh build would give (-0 is not 0 here).
bool Same(float a, float b) { return FloatBits(a) == FloatBits(b); }
template <int N, class V>
bool SameAll(const V& a, const V& b) {
  for (int i = 0; i < N; ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}
// Must compare each field of Lens: one left out could change without the cached view being
// rebuilt.
bool SameLens(const Lens& a, const Lens& b) {
  return a.projection == b.projection && Same(a.fieldOfView, b.fieldOfView) &&
         Same(a.maxHorizontalFieldOfView, b.maxHorizontalFieldOfView) &&
         Same(a.orthographicSize, b.orthographicSize) && Same(a.nearClip, b.nearClip) &&
         Same(a.farClip, b.farClip) && Same(a.viewport.x, b.viewport.x) && Same(a.viewport.y, b.viewport.y) &&
         Same(a.viewport.width, b.viewport.width) && Same(a.viewport.height, b.viewport.height);
}

}  // namespace

CameraView Camera::View() const {
  const Transform& t = GetTransform();
  const ViewInputs now{lens, t.Position(), t.Rotation(), ScreenSize()};
  const ViewInputs& was = viewInputs_;
  // An empty view_ comes first because viewInputs_ then holds only defaults, which could match the
  // real inputs by chance.
  if (!view_ || !SameLens(now.lens, was.lens) || !SameAll<3>(now.position, was.position) ||
      !SameAll<4>(now.rotation, was.rotation) || !SameAll<2>(now.screen, was.screen)) {
    view_.emplace(now.lens, now.position, now.rotation, now.screen);
    viewInputs_ = now;
  }
  // Returned by value, so a caller's copy stays unchanged when a later call rebuilds the cache.
  return *view_;
}

void Camera::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find(GetScene().GetEngine())) s->Register(*this);
}

void Camera::OnDisable() {
  // system_ starts null, so a camera never tied to a render system has nothing to undo.
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
