#pragma once
// The pause button on the match screen. It and the pause menu are mutually exclusive: deactivating
// the button shows the menu, and showing the menu pauses the match.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Camera;
class Collider;
}  // namespace engine

namespace game {

class OrganizerCalls;

class PauseButton : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::Object> ThisButt;          ///< scene: the button's own object
  engine::Handle<engine::Collider> ThisButtColl;    ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Object> PauseMenuObj;      ///< scene: the pause menu panel
  engine::Handle<OrganizerCalls> LevOrgScript;      ///< scene: whose match it pauses

  /// The press: the click, then the button hides itself at once (which shows the pause menu). Does
  /// nothing outside a running match: leaving through the menu after the end would lose the result.
  void DoWork();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowFace(bool show);
  bool faceShown_ = true;
};

/// True while `organizer`'s match is being played (running or paused), not before or after it.
bool MatchInPlay(const OrganizerCalls* organizer);

}  // namespace game
