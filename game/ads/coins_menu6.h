#pragma once
// The coins panel on the persistent services object: watch an advert for 500 coins (then a cooldown),
// or close. It follows the player from scene to scene, so it is drawn by, and takes its touches
// through, whichever scene's controls camera is current when it opens.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class AdsManager6;
class AdsTimeCount6;

/// Carried by the panel's own object (CoinsMenuObj): enabled while the panel is open.
class CoinsMenu6 : public engine::Component {
 public:
  /// The live panel; a duplicate services object's panel never takes it.
  static inline engine::Handle<CoinsMenu6> CoinsMenuScript;
  /// Units in front of the controls camera the panel stands at: nearer than any scene panel, well
  /// inside its 10-unit ray.
  static constexpr float kDistance = 2.0f;
  static constexpr float kRayLength = 10.0f;

  engine::Handle<engine::Object> CoinsMenuObj;
  engine::Handle<AdsManager6> AdvertisementScript;
  engine::Handle<engine::Object> WatchAdButtTimerObj;
  engine::Handle<AdsTimeCount6> WatchAdButtTimerScript;
  int RewardedCashForAds = 500;
  engine::Handle<engine::Collider> WatchAdButtColl;
  engine::Handle<engine::ClipPlayer> WatchAddButtAnim;
  engine::Handle<engine::Collider> CloseButtColl;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  engine::Handle<engine::AudioSource> ButtonSound;  ///< from the active scene's VariableHolder
  engine::Handle<engine::Camera> ControlsCam;       ///< from the active scene's VariableHolder
  float ButtonPressDelay = 0.5f;
  /// Under the watch button: how the last advert request ended (none ready, skipped, failed, paid).
  engine::Handle<engine::TextMesh> AdvertNote;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  /// Takes the active scene's camera and sound and stands the panel in front of that camera; closes
  /// the panel when the scene has none (it could be neither seen nor closed).
  void TakeSceneParts();
  engine::Routine CloseThisMenu();
  engine::Routine WatchAdvertisement();

  std::optional<engine::SceneManager::ListenerId> sceneLoaded_;
  long long openedFrame_ = -1;
  bool doomed_ = false;
  int toldOutcomes_ = 0;  // the controller's outcome count when the note was last written
};

}  // namespace game
