#pragma once
// The online/offline choice panel: stores the choice and leads to the modes panel. The main menu's
// "Modes" button opens it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
}  // namespace engine

namespace game {

class OnLineOffLineMenu : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Collider> OnLineButtColl;
  engine::Handle<engine::ClipPlayer> OnLineButtAnim;
  engine::Handle<engine::Collider> OffLineButtColl;
  engine::Handle<engine::ClipPlayer> OffLineButtAnim;
  engine::Handle<engine::Object> ModesMenuObj;  ///< scene: the modes panel
  float ButtonPressDelay = 0.5f;                ///< seconds

 protected:
  void Update() override;

 private:
  engine::Routine SetOnLineMode();
  engine::Routine SetOffLineMode();
  engine::Routine Choose(const char* nature, engine::Handle<engine::ClipPlayer> anim);
};

}  // namespace game
