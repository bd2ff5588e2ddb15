#include "game/camera/direction_pointer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/camera/mini_map_cam_script.h"

namespace game {

engine::Vec3 DirectionPointer::ClampToView(engine::Vec3 v) {
  auto axis = [](float a) {
    if (a <= 0.0f) return kEdgeBand;
    if (a >= 1.0f) return 1.0f - kEdgeBand;
    return a;
  };
  return {axis(v.x), axis(v.y), v.z};
}

void DirectionPointer::Start() {
  if (const MiniMapCamScript* follower = MiniMapCamScript::MiniMapCameraScript.Get())
    if (engine::Camera* camera = follower->GetObject().GetComponent<engine::Camera>()) MiniMapCamera = camera;
}

engine::Vec3 DirectionPointer::PointTowardsTarget() const {
  const engine::Camera* camera = MiniMapCamera.Get();
  const engine::Object* target = Target.Get();
  const engine::Object* arrow = PointerArrow.Get();
  const engine::Vec3 here = arrow ? arrow->GetTransform().Position() : GetTransform().Position();
  if (!camera || !target) return here;
  // One view for both conversions: building it (matrices and an inverse) is most of the work here.
  const engine::CameraView view = camera->View();
  engine::Vec3 v = view.WorldToViewportPoint(target->GetTransform().Position());
  if (v.z <= 0.0f) {
    // Behind the camera the projection comes out mirrored, and an arrow at that depth would not be
    // drawn: point the other way, out to the band, in front of the camera.
    const engine::Vec2 away = engine::Vec2(0.5f) - engine::Vec2(v);
    const engine::Vec2 d = glm::dot(away, away) > 1e-12f ? away : engine::Vec2(0.0f, -1.0f);
    v = {0.5f + d.x * 1e6f, 0.5f + d.y * 1e6f, std::max(-v.z, camera->lens.nearClip * 2.0f)};
  }
  return view.ViewportToWorldPoint(ClampToView(v));
}

void DirectionPointer::LateUpdate() {
  if (GetScene().GetEngine().Headless()) return;  // the turn and the arrow are for the eye only
  const engine::Object* target = Target.Get();
  if (!target) return;
  const engine::Vec3 at = target->GetTransform().Position();
  engine::Object* self = ThisTransform.Get();
  if (self) {
    engine::Transform& t = self->GetTransform();
    const engine::Vec3 to = at - t.Position();
    // Looking straight up or down (or at itself) has no heading to turn to.
    if (to.x * to.x + to.z * to.z > 1e-8f) t.LookAt(at);
  }
  if (engine::Object* arrow = PointerArrow.Get()) arrow->GetTransform().SetPosition(PointTowardsTarget());
}

}  // namespace game
