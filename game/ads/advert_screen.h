#pragma once
// The full-screen face of the local advert service: while an advert plays it draws the game's own
// house advert over everything, holds every touch from the game behind it, counts down, offers skip
// once skipping is allowed and close once the advert played to the end.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Collider;
class LocalAdverts;
class TextMesh;
}  // namespace engine

namespace game {

/// On an always-active object; AdvertView (with the advert's camera) is shown only while an advert is.
class AdvertScreen : public engine::Component {
 public:
  engine::Handle<engine::Object> AdvertView;
  engine::Handle<engine::Camera> AdvertCam;
  std::uint32_t LayerMask = 0;  ///< the advert's layer: its buttons only
  engine::Handle<engine::Object> SkipAdvertButt;
  engine::Handle<engine::Collider> SkipAdvertButtColl;
  engine::Handle<engine::Object> CloseAdvertButt;
  engine::Handle<engine::Collider> CloseAdvertButtColl;
  engine::Handle<engine::TextMesh> CountdownText;  ///< "Reward in 9", "Skip in 3", ...
  engine::Handle<engine::TextMesh> SkipInText;
  engine::Handle<engine::Object> Ended;  ///< shown once the advert played to the end
  /// Moving figures of the house advert: a runner and its chasers across the field, in this order.
  std::vector<engine::Handle<engine::Object>> Figures;
  engine::Handle<engine::Object> Title;  ///< pulses

  /// The service to show (tests); else the engine's local service, if it has one.
  engine::LocalAdverts* Service = nullptr;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Hold(bool on);
  void Animate(float elapsed);

  bool holding_ = false;
  int shownCountdown_ = -2, shownSkip_ = -2;
};

}  // namespace game
