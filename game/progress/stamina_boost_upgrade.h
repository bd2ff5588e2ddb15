#pragma once
// The upgrades shop: speed boosters one at a time and stamina levels at rising prices, with the coin
// and booster totals, the stamina level as a bar picture and the price of the next level.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class SaveLoadData;

class StaminaBoostUpgrade : public engine::Component {
 public:
  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< the data store's one-instance reference, first frame
  bool EnableCloseButton = true;                    ///< scene: the close button is shown and answers
  engine::Handle<engine::Object> CloseButton;
  engine::Handle<engine::Collider> CloseButtColl;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::TextMesh> TotalCoinsText, TotalBoostersText;
  engine::Handle<engine::TextMesh> StaminaPriceText;
  std::vector<engine::Handle<engine::Object>> StaminaBars;  ///< one picture per stamina level 0..5
  engine::Handle<engine::Object> BuyBoostButt;
  engine::Handle<engine::Collider> BuyBoostButtColl;
  engine::Handle<engine::ClipPlayer> BuyBoostButtAnim;
  engine::Handle<engine::Object> BuyBoostButtEffect;
  engine::Handle<engine::Object> BuyStaminaButt;
  engine::Handle<engine::Collider> BuyStaminaButtColl;
  engine::Handle<engine::ClipPlayer> BuyStaminaButtAnim;
  engine::Handle<engine::Object> BuyStaminaButtEffect;
  engine::Handle<engine::Object> NoMoreStaminaButt;
  int OneBoosterPrice = 500;  ///< coins
  /// Price of reaching each stamina level; the last entry is the top level.
  std::array<int, 6> StaminaLevelPrice = {0, 2000, 4000, 6000, 8000, 10000};
  engine::Handle<engine::Object> NotEnoughCoinsMsg;
  float ButtonPressDelay = 0.5f;  ///< seconds (close button only)
  /// Scene: redraws the totals shown elsewhere (the main menu's) after a purchase.
  std::function<void()> OnCoinsSpent;

  /// A positive count buys one booster (never more); 0 only refreshes the totals.
  void BuyBooster(int TotalToBuy);
  /// A positive count buys the next stamina level; 0 only refreshes the picture and price.
  void BuyStamina(int TotalToBuy);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine CloseThisMenu();
  void ShowEffect(const engine::Handle<engine::Object>& effect);
  void TopLevelStep();
  bool started_ = false;
};

}  // namespace game
