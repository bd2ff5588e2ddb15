#include "game/ads/ads_manager6.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_time_count6.h"
#include "game/base/variable_holder.h"
#include "game/menus/singleton_script6.h"
#include "game/progress/save_load_data.h"
#include "game/progress/score_board_menu.h"

namespace game {

void ShowCoinsInScene(const engine::Component& from, int coins) {
  const VariableHolder* holder = VariableHolder::VariableHolderScript.Get();
  // A holder of a scene that is on its way out would get texts nobody sees, and miss the ones shown.
  if (!holder || &holder->GetScene() != from.GetScene().GetEngine().Scenes().ActiveScene()) return;
  const std::string text = std::to_string(coins);
  for (const auto& t : holder->TotalCoinsTexts)
    if (engine::TextMesh* mesh = t.Get()) mesh->SetText(text);
}

const char* OutcomeWords(AdvertOutcome outcome) {
  switch (outcome) {
    case AdvertOutcome::kNotReady:
      return "No advert to show right now.\nTry again later.";
    case AdvertOutcome::kPaid:
      return "Thanks for watching!\nThe coins are yours.";
    case AdvertOutcome::kSkipped:
      return "Advert skipped:\nno coins this time.";
    case AdvertOutcome::kFailed:
      return "The advert did not play:\nno coins this time.";
    case AdvertOutcome::kNone:
      break;
  }
  return "";
}

void AdsManager6::Awake() {
  if (IsDoomedDuplicate(*this)) {
    doomed_ = true;
    return;
  }
  AdvertisementScript = this;
  service_ = Service ? Service : engine::Adverts::Find(GetScene().GetEngine());
}

void AdsManager6::Start() {
  if (!doomed_ && service_ && !service_->IsInitialized()) InitializeTheAds();
}

void AdsManager6::OnEnable() {
  if (doomed_) return;
  engine::Handle<AdsManager6> self(this);
  sceneLoaded_ = GetScene().GetEngine().Scenes().AddSceneLoadedListener([self](engine::Scene&) {
    if (AdsManager6* ads = self.Get()) ads->OnSceneLoaded();
  });
}

void AdsManager6::OnDisable() {
  if (!sceneLoaded_) return;
  GetScene().GetEngine().Scenes().RemoveSceneLoadedListener(*sceneLoaded_);
  sceneLoaded_.reset();
}

void AdsManager6::OnSceneLoaded() {
  if (service_ && !service_->IsInitialized()) InitializeTheAds();
  AdvertisementScript = this;
}

void AdsManager6::InitializeTheAds() {
  if (doomed_ || !service_ || service_->IsInitialized()) return;
  AppID = kAdvertGameId;
  service_->AddListener(*this);
  service_->Initialize(AppID, TestMode);
}

bool AdsManager6::DoWork(int CashReward, bool CalledFromCoinsMenu) {
  RewardedCashAmount = CashReward;
  CalledByCoinsMenu = CalledFromCoinsMenu;
  return ShowAdvert();
}

bool AdsManager6::ShowAdvert() {
  // Cleared at the request, not at the start a frame later: a second press meanwhile must not ask
  // for a second advert.
  if (!CanWatchAdvert || pending_ || !service_) {
    // Pending: the advert asked for is on its way; nothing to say.
    if (!pending_) Tell(AdvertOutcome::kNotReady);
    return false;
  }
  CanWatchAdvert = false;
  pending_ = true;
  started_ = false;
  requestedAmount_ = RewardedCashAmount;
  requestedByCoinsMenu_ = CalledByCoinsMenu;
  service_->Show(RequestedVideoAd);
  return true;
}

void AdsManager6::AddCoins(int amount, bool byCoinsMenu) {
  SaveLoadData* store =
      SaveLoadDataScript ? SaveLoadDataScript.Get() : SaveLoadData::SaveLoadDataScript.Get();
  if (!store) return;
  game::AddCoins(store->DataToFromDisk, amount);
  // Saved at once: coins the player watched an advert for must survive the app being killed.
  store->SavePlayerData();
  if (byCoinsMenu)
    if (AdsTimeCount6* timer = WatchAdButtTimerScript.Get()) timer->StartTimer();
  ShowCoinsInScene(*this, store->DataToFromDisk.PlayerCoins);
  // The results board's double reward came true: its effect and its coin total show it.
  if (!byCoinsMenu)
    if (ScoreBoardMenu* board = ScoreBoardMenu::ScoreBoardScript.Get();
        board && &board->GetScene() == GetScene().GetEngine().Scenes().ActiveScene())
      board->ActionDoubleReward();
}

void AdsManager6::OnAdvertReady(std::string_view) { CanWatchAdvert = true; }

void AdsManager6::OnAdvertError(std::string_view) {
  CanWatchAdvert = false;
  // A refused request never starts: it will report no finish either.
  if (pending_ && !started_) {
    pending_ = false;
    Tell(AdvertOutcome::kFailed);
  }
}

void AdsManager6::OnAdvertStart(std::string_view) {
  CanWatchAdvert = false;
  if (pending_) started_ = true;
}

void AdsManager6::OnAdvertFinish(std::string_view placementId, engine::AdvertResult result) {
  // Only the advert this controller asked for pays, and only once, whatever the service repeats.
  if (!pending_) return;
  pending_ = false;
  started_ = false;
  if (result == engine::AdvertResult::kFinished && placementId == RequestedVideoAd && requestedAmount_ > 0) {
    AddCoins(requestedAmount_, requestedByCoinsMenu_);
    Tell(AdvertOutcome::kPaid);
  } else {
    Tell(result == engine::AdvertResult::kSkipped ? AdvertOutcome::kSkipped : AdvertOutcome::kFailed);
  }
}

}  // namespace game
