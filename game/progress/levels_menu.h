#pragma once
// The levels panel: a drag-scrolled list of the level maps. A locked map is bought for a fixed price
// after a confirmation; an unlocked map's play button plays that map. Opened by the modes panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/progress/levels_menu_scroll.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class SaveLoadData;

/// The campaign level to play for a map opened from the list: the highest level up to `storedLevel`
/// that plays on `map`, else the lowest level that does; 0 when no level plays on it.
int FreePlayLevelForMap(int map, int storedLevel);

class LevelsMenu : public engine::Component {
 public:
  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< the data store's one-instance reference, when created
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  std::function<void()> OnCoinsSpent;               ///< scene: redraws the totals a purchase changed
  engine::Handle<engine::Object> AllLevelsHolder;   ///< child i is entry i, named after its level scene
  std::vector<std::string> AllLevelsNames;          ///< the children's names, when created
  std::vector<engine::Handle<engine::Object>> BuyButtons;
  std::vector<engine::Handle<engine::Collider>> BuyButtonsColls;
  std::vector<engine::Handle<engine::ClipPlayer>> BuyButtonsAnims;
  std::vector<engine::Handle<engine::Collider>> PlayButtons;
  std::vector<engine::Handle<engine::ClipPlayer>> PlayButtonsAnims;
  engine::Handle<engine::Object> ConfirmPurchaseMsg;
  engine::Handle<engine::Collider> ConfirmPurchaseOKButt;
  engine::Handle<engine::Collider> ConfirmPurchaseCloseButt;
  engine::Handle<engine::Object> RejectPurchaseMsg;
  int SelectedLevel = -1;  ///< entry whose buy button was pressed last
  int LevelPrice = 20000;  ///< coins
  engine::Handle<engine::Collider> CloseButt;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  engine::Handle<engine::Object> MenuSlider;  ///< the scrolled content; only its local y changes
  /// Says where the list goes on ("more below"), hidden when it all fits (scene).
  engine::Handle<engine::TextMesh> ScrollHint;
  int TotalLevels = 0;                         ///< children of AllLevelsHolder, when created
  int FingerID = -1;                           ///< finger that owns the drag; -1 none
  float SliderMin = 0.0f, SliderMax = 10.25f;  ///< the content's travel; the builder sets the end
  /// Scene: how much taller than designed the list's window is laid out (units); the list's end comes
  /// that much sooner. Unset: none.
  std::function<float()> ListGrowth;
  /// SliderMax less the window's growth, never before SliderMin.
  float ListEnd() const;
  engine::Handle<engine::Object> LevelLoadingIndicator;
  float ButtonPressDelay = 0.5f;  ///< seconds
  /// Presses go through the list's window camera for the entries (scene).
  ListPicker Picker;

  /// Entry `i` is unlocked in the record (a missing entry reads as locked).
  bool IsUnlocked(int i) const;
  /// Confirmed purchase of SelectedLevel: acts only while it is still locked and affordable.
  void BuySelectedLevel();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine GotEnoughCash(int ButtSeq);
  engine::Routine PlayThisLevel(int LevelSeq);
  engine::Routine CloseThisMenu();
  engine::Routine MovePosition(float TargetYPos);
  engine::RoutineId spring_ = 0;  // the running spring-back, if any
  void OnPress(engine::Collider& hit);
  static bool IsForSale(const std::vector<int>* status, int i);
  const std::vector<int>* Status() const;
};

}  // namespace game
