#pragma once
// The modes panel: one button per game mode and a close button. A choice is stored under "GameMode"
// at once and the levels menu opens on top.
#include <array>
#include <string>
#include <vector>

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

class ModesMenu : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  /// The stored name of each mode button, by index.
  static constexpr std::array<const char*, 5> AllModesNames = {"Normal", "SoloSurvive", "TeamSurvive",
                                                               "AreaSecure", "FlagCapture"};
  std::vector<engine::Handle<engine::Collider>> PlayButtons;         ///< scene: same order as AllModesNames
  std::vector<engine::Handle<engine::ClipPlayer>> PlayButtonsAnims;  ///< scene: same order
  int TotalModes = 0;                                                ///< set when created
  engine::Handle<engine::Object> LevelsMenuObj;                      ///< scene: the levels menu panel
  engine::Handle<engine::Collider> CloseButt;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  float ButtonPressDelay = 0.5f;  ///< seconds

 protected:
  void Awake() override { TotalModes = static_cast<int>(AllModesNames.size()); }
  void Update() override;

 private:
  engine::Routine PlayThisMode(int ButtSeq);
  engine::Routine CloseThisMenu();
};

}  // namespace game
