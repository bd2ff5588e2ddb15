#pragma once
// The defeat menu, shown by the match flow 5 s after a lost match: home or replay.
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

class GameLostMenu : public engine::Component {
 public:
  engine::Handle<engine::Collider> HomeButtColl;
  engine::Handle<engine::ClipPlayer> HomeButtButtAnim;
  engine::Handle<engine::Collider> ReplayButtColl;
  engine::Handle<engine::ClipPlayer> ReplayButtAnim;
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  float ButtonPressDelay = 0.5f;                    ///< seconds

 protected:
  void Update() override;

 private:
  engine::Routine GoToMainMenu();
  engine::Routine ReLoadThisLevel();
};

}  // namespace game
