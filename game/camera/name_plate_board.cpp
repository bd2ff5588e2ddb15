#include "game/camera/name_plate_board.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/text_mesh.h"
#include "game/camera/hud_layout.h"
#include "game/camera/name_plate_script.h"

namespace game {

void NamePlateBoard::LateUpdate() {
  const engine::Camera* cam = MainCamera.Get();
  // Nothing draws: no rule reads the plates' sizes and fades, and laying out their text is the cost.
  if (!cam || GetScene().GetEngine().Headless()) return;
  plates_.clear();
  // A plate without a name (the player's before one is entered) keeps its bars as they are.
  for (NamePlateScript* plate : NamePlateScript::Live())
    if (const engine::TextMesh* label = plate->Label(); label && !label->Text().empty() &&
                                                        &plate->GetScene() == &GetScene() &&
                                                        plate->GetObject().ActiveInHierarchy())
      plates_.push_back(plate);
  if (plates_.empty()) return;

  const engine::CameraView view = cam->View();
  const engine::Transform& eye = cam->GetTransform();
  const engine::Vec3 right = eye.Right(), up = eye.Up();
  views_.assign(plates_.size(), PlateView{});
  for (std::size_t i = 0; i < plates_.size(); ++i) {
    const engine::TextMesh* label = plates_[i]->Label();
    // The label's box at full size: its laid-out extent at the plate's position.
    const engine::Vec3 extent = label->LocalBounds().extents;
    const engine::Vec3 at = label->GetTransform().Position();
    const engine::Vec3 c = view.WorldToScreenPoint(at);
    const engine::Vec3 r = view.WorldToScreenPoint(at + right * extent.x);
    const engine::Vec3 u = view.WorldToScreenPoint(at + up * extent.y);
    PlateView& v = views_[i];
    v.centre = {c.x, c.y};
    v.size = {2.0f * glm::length(engine::Vec2{r.x - c.x, r.y - c.y}),
              2.0f * glm::length(engine::Vec2{u.x - c.x, u.y - c.y})};
    v.depth = c.z;
    v.first = plates_[i]->First;
  }
  hud_.clear();
  if (const HudLayout* hud = Hud.Get()) hud->ShownBoxes(hud_);
  looks_.assign(plates_.size(), PlateLook{});
  LayOutPlates(views_, hud_, cam->ScreenSize(), looks_);
  const float step = kFadePerSecond * engine::Time::DeltaTime();
  for (std::size_t i = 0; i < plates_.size(); ++i) plates_[i]->Show(looks_[i], step);
}

}  // namespace game
