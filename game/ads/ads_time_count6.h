#pragma once
// The coins panel's cooldown after a paid advert: two and a half minutes during which the countdown
// display (text and a collider over the watch-advert button) stands in the button's way. Its end is
// kept as a calendar time in the preferences, so quitting and starting again does not offer a new
// paid advert at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class TextMesh;
class WallClock;
}  // namespace engine

namespace game {

/// Preference key of the cooldown's end: whole seconds of the wall clock, as a decimal string.
inline constexpr const char* kPrefAdvertCooldownEnd = "AdvertCooldownEnd";

/// Seconds left of a cooldown of `length` seconds that ends at `end`, at `now` (wall-clock seconds):
/// never more than `length`, so a clock set back cannot lengthen it; 0 once the end is past, so a
/// clock set forward only ends it sooner.
float CooldownLeft(std::int64_t end, std::int64_t now, float length);

class AdsTimeCount6 : public engine::Component {
 public:
  static inline engine::Handle<AdsTimeCount6> AdsTimeCountScript;

  float DelayAdsByMinutes = 2.5f;
  float Mins = 0, Secs = 0;
  float Timer = 0;  ///< seconds left
  engine::Handle<engine::Object> TimerTextAndColliderObj;
  engine::Handle<engine::TextMesh> TimerText;
  bool TimerIsActive = false;
  /// The calendar clock (null: the system's); set before the first frame (tests).
  const engine::WallClock* Clock = nullptr;

  /// Starts the cooldown; a cooldown already running goes on as it is (one at a time).
  void StartTimer();

 protected:
  void Awake() override;
  void Start() override;  // takes up a cooldown that was running when the game last quit

 private:
  std::int64_t Now() const;
  void StoreEnd(std::int64_t end);
  engine::Routine TimeCount(float length);
  std::int64_t end_ = 0;   // wall-clock second the cooldown ends
  int shownSeconds_ = -1;  // whole seconds in the text, so it is rewritten once a second only
};

}  // namespace game
