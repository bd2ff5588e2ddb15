/*
 * Counts down the pause after a paid advert by game time and wall clock together, and keeps its
 * end in the preferences. StartTimer() begins a new count and Start() resumes a stored one; both
 * set end_ and then run the TimeCount() routine, which drives the display and clears the stored
 * end when it finishes. TimerIsActive keeps a second count from starting beside a running one.
 */
#include "game/ads/ads_time_count6.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/text_mesh.h"
#include "game/ads/cooldown_text.h"
#include "game/menus/singleton_script6.h"
#include "game/progress/menu_press.h"

namespace game {

void AdsTimeCount6::Awake() {
  if (!IsDoomedDuplicate(*this)) AdsTimeCountScript = this;
}

float CooldownLeft(std::int64_t end, std::int64_t now, float length) {
  // With length 150 and end 1000: now 900 leaves 100, now 700 is capped from 300 to 150, and now
  // 1000 leaves 0.
  if (end <= now) return 0.0f;
  return std::min(length, static_cast<float>(end - now));
}

std::int64_t AdsTimeCount6::Now() const {
  return (Clock ? *Clock : engine::WallClock::System()).NowSeconds();
}

void AdsTimeCount6::StoreEnd(std::int64_t end) {
  end_ = end;
  if (engine::Prefs* prefs = PrefsOf(*this)) {
    prefs->SetString(kPrefAdvertCooldownEnd, end ? std::to_string(end) : std::string());
    prefs->Save();  // a cooldown survives the app being killed, as the coins it followed do
  }
}

void AdsTimeCount6::Start() {
  if (IsDoomedDuplicate(*this) || TimerIsActive) return;
  const engine::Prefs* prefs = PrefsOf(*this);
  if (!prefs) return;
  std::int64_t end = 0;
  const std::string stored = prefs->GetString(kPrefAdvertCooldownEnd, "");
  // Text that is no number leaves end at 0, which counts as a cooldown long past.
  std::from_chars(stored.data(), stored.data() + stored.size(), end);
  const float length = DelayAdsByMinutes * 60.0f;
  const std::int64_t now = Now();
  const float left = CooldownLeft(end, now, length);
  // TimeCount() loops only while more than a second is left, so a shorter rest is not worth
  // resuming.
  if (left <= 1.0f) return;
  // Clock set back since: the end is brought in, so it cannot grow at the next start either.
  if (end - now > static_cast<std::int64_t>(length)) StoreEnd(now + static_cast<std::int64_t>(left));
  end_ = end - now > static_cast<std::int64_t>(length) ? now + static_cast<std::int64_t>(left) : end;
  StartRoutine(TimeCount(left));
}

void AdsTimeCount6::StartTimer() {
  if (TimerIsActive || IsDoomedDuplicate(*this)) return;
  const float length = DelayAdsByMinutes * 60.0f;
  // Stored before the routine starts, because TimeCount() reads end_: an end of 0 would finish the
  // count on its first pass.
  StoreEnd(Now() + static_cast<std::int64_t>(std::ceil(length)));
  StartRoutine(TimeCount(length));
}

engine::Routine AdsTimeCount6::TimeCount(float length) {
  TimerIsActive = true;
  engine::SetActiveIfLive(TimerTextAndColliderObj, true);
  Timer = length;
  shownSeconds_ = -1;
  // The added second matches the loop's limit: 5 wall-clock seconds left allow a Timer of 6, and
  // at the end itself it is 0 + 1, which stops the loop.
  while (Timer > 1.0f) {
    // Game time counts it down; a wall clock moved forward past its end ends it sooner.
    Timer = std::min(Timer - engine::Time::DeltaTime(), CooldownLeft(end_, Now(), length) + 1.0f);
    Mins = std::floor(std::max(0.0f, Timer) / 60.0f);
    Secs = std::floor(std::fmod(std::max(0.0f, Timer), 60.0f));
    if (const int whole = static_cast<int>(std::max(0.0f, Timer)); whole != shownSeconds_) {
      shownSeconds_ = whole;
      if (engine::TextMesh* text = TimerText.Get()) text->SetText(CooldownText(Timer).data());
    }
    co_await engine::NextFrame();
  }
  engine::SetActiveIfLive(TimerTextAndColliderObj, false);
  TimerIsActive = false;
  StoreEnd(0);
}

}  // namespace game
