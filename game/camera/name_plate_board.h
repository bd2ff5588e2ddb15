#pragma once
// Lays out the level's name plates each frame as the main camera sees them (see plate_layout.h):
// they give way to the HUD and the screen's edges, shrink and fade with distance, and the nearest
// of plates that would cover each other shows. Plates fade in and out rather than pop. When nothing
// draws (headless) the plates are left as they are.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/camera/plate_layout.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class HudLayout;
class NamePlateScript;

class NamePlateBoard : public engine::Component {
 public:
  engine::Handle<engine::Camera> MainCamera;  ///< the camera the plates are seen through
  engine::Handle<HudLayout> Hud;              ///< the boxes plates give way to
  /// Opacity change a second while a plate fades towards its look.
  static constexpr float kFadePerSecond = 4.0f;

 protected:
  void LateUpdate() override;

 private:
  std::vector<NamePlateScript*> plates_;
  std::vector<PlateView> views_;
  std::vector<PlateLook> looks_;
  std::vector<ScreenBox> hud_;
};

}  // namespace game
