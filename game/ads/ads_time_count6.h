#pragma once
// The coins panel's cooldown after a paid advert: two and a half minutes during which the countdown
// display (text and a collider over the watch-advert button) stands in the button's way.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class TextMesh;
}

namespace game {

class AdsTimeCount6 : public engine::Component {
 public:
  static inline engine::Handle<AdsTimeCount6> AdsTimeCountScript;

  float DelayAdsByMinutes = 2.5f;
  float Mins = 0, Secs = 0;
  float Timer = 0;  ///< seconds left
  engine::Handle<engine::Object> TimerTextAndColliderObj;
  engine::Handle<engine::TextMesh> TimerText;
  bool TimerIsActive = false;

  /// Starts the cooldown; a cooldown already running goes on as it is (one at a time).
  void StartTimer();

 protected:
  void Awake() override;

 private:
  engine::Routine TimeCount();
  int shownSeconds_ = -1;  // whole seconds in the text, so it is rewritten once a second only
};

}  // namespace game
