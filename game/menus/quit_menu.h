#pragma once
// The question the back key asks on the main menu: quit the game? YES ends the app, NO (or back
// again) closes the panel.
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

class QuitMenu : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Collider> QuitYesButtColl;
  engine::Handle<engine::ClipPlayer> QuitYesButtAnim;
  engine::Handle<engine::Collider> CloseButtColl;  ///< NO
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  float ButtonPressDelay = 0.5f;  ///< seconds between a press and what it does

 protected:
  void OnEnable() override { pending_ = false; }
  void Update() override;

 private:
  engine::Routine Press(bool quit, engine::Handle<engine::ClipPlayer> anim);
  bool pending_ = false;
};

}  // namespace game
