#include "game/camera/name_plate_script.h"

#include "game/camera/main_cam_script.h"

namespace game {

void NamePlateScript::Start() {
  if (const MainCamScript* cam = MainCamScript::MainCameraScript.Get()) MainCam = cam->GetObject();
}

void NamePlateScript::LateUpdate() {
  const engine::Object* cam = MainCam.Get();
  if (!cam) return;
  // The engine's text reads from a camera looking along the text's +z: the plate takes the camera's
  // own turn, so its +z is the camera's forward and its up the camera's up. That keeps it upright
  // even when the camera looks straight down (world up would leave the turn undefined there). The
  // plates are the only owners of their turn: one write per plate per frame.
  GetTransform().SetRotation(cam->GetTransform().Rotation());
}

}  // namespace game
