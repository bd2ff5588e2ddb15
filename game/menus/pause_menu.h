#pragma once
// The pause menu: holds the match still while shown, and offers the master-sound switch, the choice
// of steering, the way home and resume, with the level's information and the player's totals.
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

class OrganizerCalls;
class SaveLoadData;

class PauseMenu : public engine::Component {
 public:
  /// The live instance; nobody reads it.
  static inline engine::Handle<PauseMenu> PauseMenuScript;

  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Object> PauseButtObj;      ///< scene: the pause button's object
  engine::Handle<engine::TextMesh> TotalCoinsText, TotalBoostersText;
  engine::Handle<engine::Collider> SoundOnOffButt;
  engine::Handle<engine::ClipPlayer> SoundOnOffButtAnim;
  engine::Handle<engine::Object> SoundIsOnSymbol, SoundIsOffSymbol;
  engine::Handle<engine::Collider> TouchControlButt;
  engine::Handle<engine::ClipPlayer> TouchControlButtAnim;
  engine::Handle<engine::Collider> JoyStickControlButt;
  engine::Handle<engine::ClipPlayer> JoyStickControlButtAnim;
  engine::Handle<engine::Collider> HomeButt;
  engine::Handle<engine::ClipPlayer> HomeButtButtAnim;
  engine::Handle<engine::Collider> CloseButt;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  engine::Handle<OrganizerCalls> LevOrgScript;      ///< scene: the level's organizer
  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< the data store's one-instance reference, first frame
  float ButtonPressDelay = 0.5f;                    ///< seconds
  /// scene: child n is the information panel of level n (child 0 is never shown).
  engine::Handle<engine::Object> LAllLevelInfoObj;

  /// Shows the information panel of the stored campaign level.
  void ShowInfo();
  /// Writes the record's coins and boosters into the totals.
  void UpdateTexts();
  /// At once: stores `ControlType` under "PlayerControl" (0 touch, 1 joystick), applies it to the
  /// player, saves the preferences and closes the menu (the match resumes).
  void SelectControl(int ControlType, const engine::Handle<engine::ClipPlayer>& SelectedAnim);

 protected:
  void Awake() override { PauseMenuScript = this; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine SetSound();
  engine::Routine GoToMainMenu();
  engine::Routine CloseThisMenu();
};

}  // namespace game
