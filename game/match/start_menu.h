#pragma once
// The level start panel: a play button that starts the match and closes the panel.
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

class StartMenu : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::Collider> PlayButtColl;    ///< scene
  engine::Handle<engine::ClipPlayer> PlayButtAnim;  ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  float ButtonPressDelay = 0.5f;                    ///< seconds

  /// The play button's action: the press, then after the delay the match starts and the panel closes.
  engine::Routine DoWork();

 protected:
  void Update() override;

 private:
  bool pressed_ = false;  // acts on the first press only
};

}  // namespace game
