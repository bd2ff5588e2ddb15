#include "engine/render/camera.h"

#include "engine/core/engine.h"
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
  if (system_) return system_->ScreenSize();
  if (const RenderSystem* s = RenderSystem::Find(GetScene().GetEngine())) return s->ScreenSize();
  const RenderSettings defaults;
  return {static_cast<float>(defaults.screenWidth), static_cast<float>(defaults.screenHeight)};
}

CameraView Camera::View() const {
  const Transform& t = GetTransform();
  return CameraView(lens, t.Position(), t.Rotation(), ScreenSize());
}

void Camera::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find(GetScene().GetEngine())) s->Register(*this);
}

void Camera::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
