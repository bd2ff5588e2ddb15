#pragma once
// The control-selection panel shown before the first campaign level: touch steering (0) or the
// on-screen joystick (1). The choice is stored under "PlayerControl" and applied to the player.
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

class SelectControls : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Object> ThisMenu;          ///< scene: the panel closed after a choice
  engine::Handle<engine::Collider> TouchControlButt;
  engine::Handle<engine::ClipPlayer> TouchControlButtAnim;
  engine::Handle<engine::Collider> JoyStickControlButt;
  engine::Handle<engine::ClipPlayer> JoyStickControlButtAnim;
  float ButtonPressDelay = 0.5f;  ///< seconds
  /// Marks beside each button, one shown: the choice stored now (the one that applies unless
  /// another is made).
  engine::Handle<engine::Object> TouchChosenMark;
  engine::Handle<engine::Object> JoyStickChosenMark;

  /// Stores and applies `ControlType` together after the press delay; presses while one is pending
  /// are ignored, so the stored and the applied choice are always the same.
  engine::Routine SelectControl(int ControlType, engine::Handle<engine::ClipPlayer> SelectedAnim);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Stores `ControlType` under "PlayerControl", applies it to the player and writes the prefs.
  void ApplyChoice(int ControlType);
  void ShowChosen(int ControlType);
  int StoredChoice() const;

  bool pending_ = false;
  int pendingType_ = -1;  // the choice of the press under way
};

}  // namespace game
