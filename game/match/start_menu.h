#pragma once
// The level start panel: the current level's description, the player's coin and booster totals
// and the play button, which starts the match and closes the panel.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class LevelOrganizer;
class SaveLoadData;

class StartMenu : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;                          ///< scene: touches are cast from it
  engine::Handle<engine::Collider> PlayButtColl;                       ///< scene
  engine::Handle<engine::ClipPlayer> PlayButtAnim;                     ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;                     ///< scene
  engine::Handle<LevelOrganizer> LevOrgScript;                         ///< first frame
  engine::Handle<engine::TextMesh> TotalCoinsText, TotalBoostersText;  ///< scene
  engine::Handle<SaveLoadData> SaveLoadDataScript;                     ///< first frame
  float ButtonPressDelay = 0.5f;                                       ///< seconds from press to action
  /// scene: child k describes level k; all inactive in the scene.
  engine::Handle<engine::Object> LAllLevelInfoObj;

  /// Activates the description of the stored campaign level.
  void ShowInfo();
  /// Writes the coin and booster totals of the record.
  void UpdateTexts();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine DoWork();
  bool pressed_ = false;  // the play button acts on its first press only
};

}  // namespace game
