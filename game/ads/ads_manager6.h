#pragma once
// The advert controller on the persistent services object: talks to the advertising service, asks
// for rewarded adverts (the coins panel's and the results board's) and pays for the ones watched.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/adverts.h"

namespace game {

class AdsTimeCount6;
class SaveLoadData;

/// The game's identifier with the advertising service, and the one placement it shows.
inline constexpr const char* kAdvertGameId = "tagfield-house";
inline constexpr const char* kRewardedPlacement = "rewardedVideo";

/// How the last advert request ended, as the player is told it.
enum class AdvertOutcome { kNone, kNotReady, kPaid, kSkipped, kFailed };
/// A few plain words for the player ("" for kNone).
const char* OutcomeWords(AdvertOutcome outcome);

class AdsManager6 : public engine::Component, public engine::AdvertListener {
 public:
  /// The live controller; set when created and at every scene load. A duplicate services object's
  /// controller never takes it.
  static inline engine::Handle<AdsManager6> AdvertisementScript;

  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< services object: the data store
  /// Coins for the advert requested next; 0 = no reward. The results board sets it itself.
  int RewardedCashAmount = 0;
  std::string AppID;
  bool TestMode = true;
  std::string RequestedVideoAd = kRewardedPlacement;
  /// The service reported an advert ready and none was requested since.
  bool CanWatchAdvert = false;
  engine::Handle<AdsTimeCount6> WatchAdButtTimerScript;  ///< services object: the coins panel's cooldown
  /// The advert requested next was asked for by the coins panel (a reward starts the cooldown).
  bool CalledByCoinsMenu = false;

  /// The service to use instead of the engine's (tests); set before the object wakes.
  engine::Adverts* Service = nullptr;

  void InitializeTheAds();
  /// Sets the amount and the coins-panel flag, then ShowAdvert().
  bool DoWork(int CashReward, bool CalledFromCoinsMenu);
  /// Asks the service for an advert when one is ready and none is on its way. The amount and the flag
  /// are taken now: a later change of the fields does not alter what this advert pays. True when the
  /// request went out.
  bool ShowAdvert();
  /// An advert was requested and its finish has not come yet.
  bool AdvertPending() const { return pending_; }
  /// The last request's end and a count that grows at each one, so a panel tells each end once.
  AdvertOutcome LastOutcome() const { return outcome_; }
  int OutcomeCount() const { return outcomes_; }

  void OnAdvertReady(std::string_view placementId) override;
  void OnAdvertError(std::string_view message) override;
  void OnAdvertStart(std::string_view placementId) override;
  void OnAdvertFinish(std::string_view placementId, engine::AdvertResult result) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddCoins(int amount, bool byCoinsMenu);
  void OnSceneLoaded();

  engine::Adverts* service_ = nullptr;
  bool doomed_ = false;
  void Tell(AdvertOutcome outcome) {
    outcome_ = outcome;
    ++outcomes_;
  }
  AdvertOutcome outcome_ = AdvertOutcome::kNone;
  int outcomes_ = 0;
  bool pending_ = false;  // requested, finish not yet reported
  bool started_ = false;  // the pending advert's start came
  int requestedAmount_ = 0;
  bool requestedByCoinsMenu_ = false;
  std::optional<engine::SceneManager::ListenerId> sceneLoaded_;
};

/// Writes `coins` into every coin text of the active scene's VariableHolder (none when the live
/// holder belongs to another scene).
void ShowCoinsInScene(const engine::Component& from, int coins);

}  // namespace game
