#pragma once
// The level scene's holder of the shared heads-up display: buttons, texts and cameras that the
// player, the controls and the adverts take their references from.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

/// One per level scene; every field is wired by the scene builder.
class VariableHolder : public engine::Component {
 public:
  /// The live holder of the level (null once its scene is gone).
  static inline engine::Handle<VariableHolder> VariableHolderScript;

  engine::Handle<engine::Object> MainCam;
  engine::Handle<engine::Camera> ControlsCam;
  engine::Handle<engine::Object> BoostButtons;
  engine::Handle<engine::Collider> LeftBoostButtColl;
  engine::Handle<engine::ClipPlayer> LeftBoostButtAnim;
  engine::Handle<engine::TextMesh> TotalBoostersLeftText;
  engine::Handle<engine::Collider> RightBoostButtColl;
  engine::Handle<engine::ClipPlayer> RightBoostButtAnim;
  engine::Handle<engine::TextMesh> TotalBoostersRightText;
  engine::Handle<engine::Object> InstRefresherButt;
  engine::Handle<engine::Collider> InstRefresherButtColl;
  engine::Handle<engine::ClipPlayer> InstRefresherButtAnim;
  engine::Handle<engine::Object> InstReleaseButt;
  engine::Handle<engine::Collider> InstReleaseButtColl;
  engine::Handle<engine::ClipPlayer> InstReleaseButtAnim;
  /// The shared button click (a real source with its clip); the HUD's own buttons play none.
  engine::Handle<engine::AudioSource> ButtonSound;
  engine::Handle<engine::Collider> PlayerMoveRotColl;
  engine::Handle<engine::Object> TouchToStartInfo;
  engine::Handle<engine::Object> AchievementInfoBoard;
  engine::Handle<engine::TextMesh> AchievementInfoText;
  engine::Handle<engine::TextMesh> AchievementCoinsText;
  std::vector<engine::Handle<engine::TextMesh>> TotalCoinsTexts;
  engine::Handle<engine::Object> JoystickMainObjGO;
  engine::Handle<engine::Object> JoystickMainObjT;
  engine::Handle<engine::Object> JoystickThumb;

 protected:
  void Awake() override { VariableHolderScript = this; }
};

}  // namespace game
