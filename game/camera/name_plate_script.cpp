#include "game/camera/name_plate_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/camera/main_cam_script.h"

namespace game {

namespace {
std::vector<NamePlateScript*>& Plates() {
  static std::vector<NamePlateScript*> plates;
  return plates;
}

// The plate's bars and other pieces: shown only while the plate is more than half there.
void ShowPieces(const engine::Object& plate, bool on) {
  static thread_local std::vector<engine::MeshRenderer*> pieces;
  pieces.clear();
  plate.GetComponentsInChildren(pieces, true);
  for (engine::MeshRenderer* r : pieces) r->SetEnabled(on);
}
}  // namespace

const std::vector<NamePlateScript*>& NamePlateScript::Live() { return Plates(); }

void NamePlateScript::OnEnable() { Plates().push_back(this); }

void NamePlateScript::OnDisable() { std::erase(Plates(), this); }

void NamePlateScript::Start() {
  if (const MainCamScript* cam = MainCamScript::MainCameraScript.Get()) MainCam = cam->GetObject();
}

engine::TextMesh* NamePlateScript::Label() const {
  return GetObject().GetComponentInChildren<engine::TextMesh>();
}

void NamePlateScript::Show(const PlateLook& look, float step) {
  GetTransform().SetLocalScale(engine::Vec3{look.scale});
  const float before = alpha_;
  alpha_ = look.alpha > alpha_ ? std::min(look.alpha, alpha_ + step) : std::max(look.alpha, alpha_ - step);
  if (engine::TextMesh* label = Label()) {
    engine::Vec4 c = label->Color();
    if (labelAlpha_ < 0) labelAlpha_ = c.a;
    c.a = labelAlpha_ * alpha_;
    label->SetColor(c);
  }
  if ((before > 0.5f) != (alpha_ > 0.5f) || labelAlpha_ < 0) ShowPieces(GetObject(), alpha_ > 0.5f);
}

void NamePlateScript::LateUpdate() {
  const engine::Object* cam = MainCam.Get();
  if (!cam || GetScene().GetEngine().Headless()) return;  // nothing draws: no one reads the turn
  // The engine's text reads from a camera looking along the text's +z: the plate takes the camera's
  // own turn, so its +z is the camera's forward and its up the camera's up. That keeps it upright
  // even when the camera looks straight down (world up would leave the turn undefined there). The
  // plates are the only owners of their turn: one write per plate per frame.
  GetTransform().SetRotation(cam->GetTransform().Rotation());
}

}  // namespace game
