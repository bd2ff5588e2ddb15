#pragma once
// A panel whose contents come later (achievements, upgrades, levels): it shows its title and closes
// itself with its close button, so the menu that opened it is never left covered.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
}  // namespace engine

namespace game {

class PlaceholderPanel : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Collider> CloseButt;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  float ButtonPressDelay = 0.5f;  ///< seconds

 protected:
  void Update() override;

 private:
  engine::Routine CloseThisMenu();
};

}  // namespace game
