#pragma once
// The main menu panel: the player's name and coin and booster totals, and its buttons: play the
// campaign level, the achievements and upgrades panels, two web pages, and the modes (through the
// online/offline panel, which nothing else opens).
#include <string>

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

/// The two outside web pages; the game's own settings.
inline constexpr const char* kMakerPageAddress = "https://www.facebook.com/tagfieldgame";
inline constexpr const char* kStorePageAddress =
    "https://play.google.com/store/apps/details?id=com.tagfield.game";

class MainMenu : public engine::Component {
 public:
  /// The live instance (the levels menu redraws the totals through it after a purchase).
  static inline engine::Handle<MainMenu> MainMenuScript;

  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< the data store's one-instance reference, first frame
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::TextMesh> TotalCoinsText, TotalBoostersText;
  engine::Handle<engine::Collider> PlayButtColl;
  engine::Handle<engine::ClipPlayer> PlayButtAnim;
  engine::Handle<engine::Collider> AchMenuButtColl;
  engine::Handle<engine::ClipPlayer> AchMenuButtAnim;
  engine::Handle<engine::Object> AchMenuObj;
  engine::Handle<engine::Collider> UpgradeButtColl;
  engine::Handle<engine::ClipPlayer> UpgradeButtAnim;
  engine::Handle<engine::Object> UpgradeMenuObj;
  engine::Handle<engine::Collider> FacebookButtColl;
  engine::Handle<engine::ClipPlayer> FacebookButtAnim;
  engine::Handle<engine::Collider> RateButtColl;
  engine::Handle<engine::ClipPlayer> RateButtAnim;
  /// The sixth button: opens the online/offline panel, the way to the modes panel.
  engine::Handle<engine::Collider> ModesButtColl;
  engine::Handle<engine::ClipPlayer> ModesButtAnim;
  engine::Handle<engine::Object> OnLineOffLineMenuObj;
  engine::Handle<engine::Object> InputPlayerName;        ///< scene: the name-entry panel
  engine::Handle<engine::TextMesh> DisplayNameObj;       ///< scene: shows the player's name
  engine::Handle<engine::Object> LevelLoadingIndicator;  ///< scene: shown while a level loads
  /// Scene: what became of FOLLOW US / RATE US ("Opened in your browser."), shown for WebNoteSeconds.
  engine::Handle<engine::TextMesh> WebNote;
  float WebNoteSeconds = 3.0f;
  float ButtonPressDelay = 0.5f;                    ///< seconds from a press to its action
  std::string FacebookAddress = kMakerPageAddress;  ///< the maker's social-network page
  std::string RateAddress = kStorePageAddress;      ///< the game's app-store page

  /// Writes the record's coins and boosters into the totals. Also done on its own in the frame after
  /// any change of the record (a purchase, a reward), so the totals never go stale.
  void UpdateTexts();

 protected:
  void Awake() override { MainMenuScript = this; }
  void Start() override;
  void Update() override;

 private:
  int shownCoins_ = -1, shownBoosters_ = -1;  // what the totals show
  int webNoteSeq_ = 0;                        // the latest web press: an earlier one's timer leaves its note
  void ShowWebNote(const char* words);
  engine::Routine LoadSavedLevel(engine::Handle<engine::ClipPlayer> SelectedAnim);
  engine::Routine OpenNewMenu(engine::Handle<engine::ClipPlayer> SelectedAnim,
                              engine::Handle<engine::Object> SelectedMenu);
  engine::Routine GoingToInternet(engine::Handle<engine::ClipPlayer> SelectedAnim,
                                  std::string SelectedWebAddress);
};

}  // namespace game
