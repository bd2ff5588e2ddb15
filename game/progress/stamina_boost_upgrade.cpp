#include "game/progress/stamina_boost_upgrade.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/show_for.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
constexpr float kEffectSeconds = 2.0f;  // a purchase's effect stays up this long
}  // namespace

void StaminaBoostUpgrade::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  engine::SetActiveIfLive(CloseButton, EnableCloseButton);
  started_ = true;
  BuyBooster(0);
  BuyStamina(0);
}

// Totals may have changed while the shop was closed (a level bought, a match won): show them again
// on every opening, not only after the next purchase.
void StaminaBoostUpgrade::OnEnable() {
  if (!started_) return;
  BuyBooster(0);
  BuyStamina(0);
}

void StaminaBoostUpgrade::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == BuyBoostButtColl.Get())
          BuyBooster(1);
        else if (&hit == BuyStaminaButtColl.Get())
          BuyStamina(1);
        if (EnableCloseButton && &hit == CloseButtColl.Get()) StartRoutine(CloseThisMenu());
      },
      this);
}

void StaminaBoostUpgrade::ShowEffect(const engine::Handle<engine::Object>& effect) {
  // Each press shows the effect for 2 s from that press: the first press's timer hides it.
  StartRoutine(engine::ShowForSeconds(effect, kEffectSeconds));
}

void StaminaBoostUpgrade::BuyBooster(int TotalToBuy) {
  SaveLoadData* data = SaveLoadDataScript.Get();
  if (!data) return;
  PlayerDetails& record = data->DataToFromDisk;
  if (TotalToBuy > 0) {
    // The price is checked at the moment of the purchase, so no sequence of presses goes below 0.
    if (record.PlayerCoins < OneBoosterPrice) {
      ShowEffect(NotEnoughCoinsMsg);
    } else if (SaturatingAdd(record.PlayerBoosters, 1) == record.PlayerBoosters) {
      // No room for one more: a booster that cannot be added is not sold.
    } else {
      PlayPress(ButtonSound, BuyBoostButtAnim);
      ShowEffect(BuyBoostButtEffect);
      record.PlayerBoosters += 1;
      record.PlayerCoins -= OneBoosterPrice;
      if (OnCoinsSpent) OnCoinsSpent();
    }
  }
  if (engine::TextMesh* t = TotalBoostersText.Get()) t->SetText(std::to_string(record.PlayerBoosters));
  if (engine::TextMesh* t = TotalCoinsText.Get()) t->SetText(std::to_string(record.PlayerCoins));
}

void StaminaBoostUpgrade::TopLevelStep() {
  engine::SetActiveIfLive(BuyStaminaButt, false);
  if (engine::TextMesh* t = StaminaPriceText.Get()) t->GetObject().SetActive(false);
  engine::SetActiveIfLive(NoMoreStaminaButt, true);
}

void StaminaBoostUpgrade::BuyStamina(int TotalToBuy) {
  SaveLoadData* data = SaveLoadDataScript.Get();
  if (!data) return;
  PlayerDetails& record = data->DataToFromDisk;
  const int n = static_cast<int>(StaminaLevelPrice.size());
  // A tampered level outside the table reads as the nearest level it has.
  int level = std::clamp(record.PlayerStaminaLevel, 0, n - 1);
  int price = 0;
  if (level < n - 1) {
    price = StaminaLevelPrice[static_cast<std::size_t>(level) + 1];
    if (TotalToBuy > 0) {
      if (record.PlayerCoins < price) {
        ShowEffect(NotEnoughCoinsMsg);
      } else {
        PlayPress(ButtonSound, BuyStaminaButtAnim);
        ShowEffect(BuyStaminaButtEffect);
        if (level < static_cast<int>(StaminaBars.size()))
          engine::SetActiveIfLive(StaminaBars[static_cast<std::size_t>(level)], false);
        record.PlayerStaminaLevel = level + 1;
        record.PlayerCoins -= price;
        if (OnCoinsSpent) OnCoinsSpent();
        if (level + 1 < n - 1)
          price = StaminaLevelPrice[static_cast<std::size_t>(level) + 2];
        else
          TopLevelStep();
        level += 1;
      }
    }
  } else {
    TopLevelStep();
  }
  for (int i = 0; i < static_cast<int>(StaminaBars.size()); ++i)
    engine::SetActiveIfLive(StaminaBars[static_cast<std::size_t>(i)], i == level);
  if (engine::TextMesh* t = StaminaPriceText.Get()) t->SetText(std::to_string(price));
  if (engine::TextMesh* t = TotalCoinsText.Get()) t->SetText(std::to_string(record.PlayerCoins));
}

engine::Routine StaminaBoostUpgrade::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  GetObject().SetActive(false);
}

}  // namespace game
