#include "game/ads/ads_time_count6.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "game/ads/cooldown_text.h"
#include "game/menus/singleton_script6.h"

namespace game {

void AdsTimeCount6::Awake() {
  if (!IsDoomedDuplicate(*this)) AdsTimeCountScript = this;
}

void AdsTimeCount6::StartTimer() {
  if (TimerIsActive || IsDoomedDuplicate(*this)) return;
  StartRoutine(TimeCount());
}

engine::Routine AdsTimeCount6::TimeCount() {
  TimerIsActive = true;
  if (engine::Object* o = TimerTextAndColliderObj.Get()) o->SetActive(true);
  Timer = DelayAdsByMinutes * 60.0f;
  shownSeconds_ = -1;
  while (Timer > 1.0f) {
    Timer -= engine::Time::DeltaTime();
    Mins = std::floor(std::max(0.0f, Timer) / 60.0f);
    Secs = std::floor(std::fmod(std::max(0.0f, Timer), 60.0f));
    if (const int whole = static_cast<int>(std::max(0.0f, Timer)); whole != shownSeconds_) {
      shownSeconds_ = whole;
      if (engine::TextMesh* text = TimerText.Get()) text->SetText(CooldownText(Timer).data());
    }
    co_await engine::NextFrame();
  }
  if (engine::Object* o = TimerTextAndColliderObj.Get()) o->SetActive(false);
  TimerIsActive = false;
}

}  // namespace game
