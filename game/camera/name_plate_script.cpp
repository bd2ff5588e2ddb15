#include "game/camera/name_plate_script.h"

#include "game/camera/main_cam_script.h"

namespace game {

void NamePlateScript::Start() {
  if (const MainCamScript* cam = MainCamScript::MainCameraScript.Get()) MainCam = cam->GetObject();
}

void NamePlateScript::LateUpdate() {
  const engine::Object* cam = MainCam.Get();
  if (!cam) return;
  // The engine's text reads from a camera looking along the text's +z: the plate's +z takes the
  // camera's forward. The camera's own up keeps it upright even when the camera looks straight down
  // (world up would then leave the turn undefined, and a plate could come out upside down).
  const engine::Transform& c = cam->GetTransform();
  engine::Transform& t = GetTransform();
  t.LookAt(t.Position() + c.Forward(), c.Up());
}

}  // namespace game
