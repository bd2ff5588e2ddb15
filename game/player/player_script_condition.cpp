// PlayerScript's condition: stamina, tiredness, boosts, refreshers, hits, pick-ups and the match's
// reward points. Every change ends in SetAnimAccordingly, so speed, animation and sounds follow.
#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "game/player/player_script.h"
#include "game/progress/player_details.h"
#include "game/progress/score_board_menu.h"
#include "game/rules/boost_countdown.h"
#include "game/rules/contact_rules.h"

namespace game {

namespace {
constexpr float kEffectShowTime = 3.0f;  // seconds an effect object stays shown

// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Show = engine::SetActiveIfLive;

// An effect object with a sound plays it each time it is shown.
void ShowEffect(const engine::Handle<engine::Object>& o) {
  engine::Object* obj = o.Get();
  if (!obj) return;
  obj->SetActive(true);
  if (auto* sound = obj->GetComponent<engine::AudioSource>(); sound && !sound->IsPlaying()) sound->Play();
}
}  // namespace

// --- stamina -------------------------------------------------------------------------------------

engine::Routine PlayerScript::StaminaFunction() {
  for (;;) {
    if (GameOver) co_return;
    if (!Boosted && !GamePaused) {
      const StaminaTick tick = TickStamina(CurrStamina, FullStamina, CurrSpeed > 0, Hitted,
                                           StaminaDecreaseSpeed, StaminaIncreaseSpeed, TiredThreshold);
      if (tick.tire) GotTired();
      if (tick.recover) TiredToNormal();
      CurrStamina = tick.stamina;
      SetBarFill(StaminaBarT, BarFraction(static_cast<float>(CurrStamina), static_cast<float>(FullStamina)));
    }
    co_await engine::Wait(ReactTime);
  }
}

void PlayerScript::GotTired() {
  if (Tired) return;
  Tired = true;
  ShowEffect(TiredEffectObj);
  if (GotEnoughMoney(InstRefresherPrice)) Show(InstRefresherButt, true);
  if (!Captured) SetAnimAccordingly();
}

void PlayerScript::TiredToNormal() {
  if (!Tired) return;
  Tired = false;
  Show(TiredEffectObj, false);
  if (!Hitted) Show(InstRefresherButt, false);
  if (!Captured) SetAnimAccordingly();
}

// --- boosts --------------------------------------------------------------------------------------

engine::Routine PlayerScript::SetUpBooster(engine::Handle<engine::ClipPlayer> SelectedBoostButtAnim) {
  if (engine::ClipPlayer* anim = SelectedBoostButtAnim.Get()) anim->Play();
  GotBoosted(false);
  co_await engine::Wait(ButtonPressDelay);
  // A boost that already ended (a hit within the delay) showed the buttons again; leave them.
  if (Boosted) Show(BoostButtons, false);
}

void PlayerScript::GotBoosted(bool InGameGift) {
  Hitted = false;
  Boosted = true;
  TiredToNormal();
  if (engine::Animator* anim = PlayerAnimator.Get()) anim->speed = kBoostedAnimSpeed;
  ShowBoostLook(true);
  if (!InGameGift) SubtractBooster();
  SetAnimAccordingly();
  StartRoutine(BoostCountdown(*this, true));
}

void PlayerScript::ShowBoosterCount(bool twoDigits) {
  char text[16];
  std::snprintf(text, sizeof text, twoDigits ? "%02d" : "%d", TotalBoosters);
  if (engine::TextMesh* t = TotalBoostersText1.Get()) t->SetText(text);
  if (engine::TextMesh* t = TotalBoostersText2.Get()) t->SetText(text);
}

void PlayerScript::SubtractBooster() {
  PlayerDetails* details = Details();
  const int owned = details ? details->PlayerBoosters : TotalBoosters;
  TotalBoosters = std::max(owned - 1, 0);
  if (details) details->PlayerBoosters = TotalBoosters;
  ShowBoosterCount(true);
  if (TotalBoosters <= 0) Show(BoostButtons, false);
}

void PlayerScript::FinishBoostEffect() {
  if (engine::Animator* anim = PlayerAnimator.Get()) anim->speed = 1.0f;
  Boosted = false;
  ShowBoostLook(false);
  if (TotalBoosters > 0) Show(BoostButtons, true);
  if (!GameOver) SetAnimAccordingly();
}

// --- refreshers ----------------------------------------------------------------------------------

engine::Routine PlayerScript::SetUpRefresher() {
  if (engine::ClipPlayer* anim = InstRefresherButtAnim.Get()) anim->Play();
  // The button was offered when the player could pay; the coins may have gone since (another
  // purchase): the price is checked again now, and nothing is given or taken without it.
  if (!SubtractCoins(InstRefresherPrice)) {
    Show(InstRefresherButt, false);
    co_return;
  }
  GotRefreshed();
  co_await engine::Wait(ButtonPressDelay);
  Show(InstRefresherButt, false);
}

void PlayerScript::GotRefreshed() {
  StartRoutine(DisableThisObject(RefreshEffectObj));
  MakeStaminaFull();
  TiredToNormal();
  Hitted = false;  // a running hit ends at its next step
  Show(InstRefresherButt, false);
  if (!GameOver) SetAnimAccordingly();
}

void PlayerScript::MakeStaminaFull() {
  CurrStamina = FullStamina;
  SetBarFill(StaminaBarT, 1.0f);
}

bool PlayerScript::GotEnoughMoney(int CheckAmount) const {
  const PlayerDetails* details = Details();
  return details && details->PlayerCoins >= CheckAmount;
}

bool PlayerScript::SubtractCoins(int CoinsToSubtract) {
  PlayerDetails* details = Details();
  if (!details || CoinsToSubtract < 0 || details->PlayerCoins < CoinsToSubtract) return false;
  details->PlayerCoins -= CoinsToSubtract;
  return true;
}

// --- hits ----------------------------------------------------------------------------------------

engine::Routine PlayerScript::GotHit() {
  if (!HitStarts(Flags(), true)) co_return;
  ++ThisLevelHits;
  Boosted = false;
  TiredToNormal();
  Hitted = true;
  ShowEffect(HitEffectObj);
  SetAnimAccordingly();
  if (GotEnoughMoney(InstRefresherPrice)) Show(InstRefresherButt, true);
  int HitEffectTime = kHitSteps;
  while (HitGoesOn(HitEffectTime, Hitted)) {
    HitEffectTime = StepHit(HitEffectTime, GamePaused);
    co_await engine::Wait(kHitStep);
  }
  Hitted = false;
  Show(HitEffectObj, false);
  if (!Tired) Show(InstRefresherButt, false);
  if (!GameOver) SetAnimAccordingly();
}

// --- pick-ups and rewards ------------------------------------------------------------------------

void PlayerScript::OnTriggerEnter(engine::Collider& other) {
  if (GameOver || GamePaused) return;
  engine::Object& o = other.GetObject();
  // Switched off by someone earlier in this step: it counts for nobody else.
  if (!o.ActiveInHierarchy()) return;
  const Contact contact = ContactFor(o.Tag(), false);
  if (IsGift(contact)) ++ThisLevelPickups;
  switch (contact) {
    case Contact::Hit:
      StartRoutine(GotHit());
      break;
    case Contact::Coins:
      StartRoutine(DisableThisObject(AddCoinsEffectObj));
      o.SetActive(false);
      OtherLocalRewards += kCoinsPickUpPoints;
      break;
    case Contact::Refresher:
      o.SetActive(false);
      GotRefreshed();
      break;
    case Contact::Booster:
      o.SetActive(false);
      GotBoosted(true);
      break;
    case Contact::Push:  // the player's body is never pushed
    case Contact::None:
      break;
  }
}

engine::Routine PlayerScript::CountLocalRewards() {
  for (;;) {
    if (GameOver) {
      DeliverPoints();
      co_return;
    }
    if (!GamePaused) PlayTimeReward += ThisIsAChaser ? 1 : 2;
    co_await engine::Wait(1.0f);
  }
}

void PlayerScript::DeliverPoints() {
  // Taken now, not when the player was made: the results menu may come later than the player.
  ScoreBoardScript = ScoreBoardMenu::ScoreBoardScript;
  ScoreBoardMenu* board = ScoreBoardScript.Get();
  if (!board || PlayerSeq < 0) return;
  std::vector<int>& scores = board->AllPlayersScore;
  if (scores.size() <= static_cast<std::size_t>(PlayerSeq))
    scores.resize(static_cast<std::size_t>(PlayerSeq) + 1, 0);
  scores[static_cast<std::size_t>(PlayerSeq)] += PlayTimeReward + OtherLocalRewards;
}

engine::Routine PlayerScript::DisableThisObject(engine::Handle<engine::Object> SelectedObject) {
  engine::Object* o = SelectedObject.Get();
  if (!o) co_return;
  o->SetActive(true);
  if (!o->ActiveSelf()) co_return;
  co_await engine::Wait(kEffectShowTime);
  engine::SetActiveIfLive(SelectedObject, false);
}

}  // namespace game
