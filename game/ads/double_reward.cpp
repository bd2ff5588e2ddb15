/*
 * Forwards a reward request to the live advert controller and reads back its latest outcome.
 */
#include "game/ads/double_reward.h"

#include "game/ads/ads_manager6.h"

namespace game {

bool RequestDoubleReward(ScoreBoardMenu&, int coins) {
  AdsManager6* ads = AdsManager6::AdvertisementScript.Get();
  if (!ads) return false;
  // Flag and amount are both written before ShowAdvert, replacing whatever an earlier request
  // left.
  ads->CalledByCoinsMenu = false;
  ads->RewardedCashAmount = coins;
  return ads->ShowAdvert();
}

std::pair<int, std::string> LastAdvertWord() {
  const AdsManager6* ads = AdsManager6::AdvertisementScript.Get();
  if (!ads) return {0, ""};
  return {ads->OutcomeCount(), OutcomeWords(ads->LastOutcome())};
}

}  // namespace game
