/*
 * Runs the main menu: it shows the player's name and totals and turns button presses into actions.
 * Update redraws the totals when the record changes, then matches touched colliders to buttons.
 * Each button starts a routine that plays the feedback, waits ButtonPressDelay and then loads a
 * level, opens a panel or opens a web page. The web routine also reports its outcome in a note on
 * screen.
 */
#include "game/menus/main_menu.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/browser.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"

namespace game {

void MainMenu::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  // Back at the menu: a map played from the levels list no longer sets the rules.
  if (SaveLoadData* data = SaveLoadDataScript.Get()) data->FreePlayLevel = 0;
  const engine::Prefs* prefs = PrefsOf(*this);
  const std::string name = prefs ? ReadPlayerName(*prefs) : std::string();
  if (engine::TextMesh* text = DisplayNameObj.Get()) text->SetText(name);
  // Missing preferences count as an empty name too, so the name panel opens in both cases.
  if (name.empty()) engine::SetActiveIfLive(InputPlayerName, true);
  UpdateTexts();
}

void MainMenu::UpdateTexts() {
  ShowRecordTotals(TotalCoinsText, TotalBoostersText);
  // Remembers what was drawn, which Update compares with the record. Without a record the
  // remembered values stay as they were.
  if (const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get()) {
    shownCoins_ = store->DataToFromDisk.PlayerCoins;
    shownBoosters_ = store->DataToFromDisk.PlayerBoosters;
  }
}

void MainMenu::Update() {
  // Polling the record catches coins or boosters changed while the menu is open, and the texts are
  // rewritten only on a difference. It comes before the camera check, so the totals stay current
  // even without a camera.
  if (const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
      store && (store->DataToFromDisk.PlayerCoins != shownCoins_ ||
                store->DataToFromDisk.PlayerBoosters != shownBoosters_))
    UpdateTexts();
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kMainMenuButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == PlayButtColl.Get())
          StartRoutine(LoadSavedLevel(PlayButtAnim));
        else if (&hit == AchMenuButtColl.Get())
          StartRoutine(OpenNewMenu(AchMenuButtAnim, AchMenuObj));
        else if (&hit == UpgradeButtColl.Get())
          StartRoutine(OpenNewMenu(UpgradeButtAnim, UpgradeMenuObj));
        else if (&hit == FacebookButtColl.Get())
          StartRoutine(GoingToInternet(FacebookButtAnim, FacebookAddress));
        else if (&hit == RateButtColl.Get())
          StartRoutine(GoingToInternet(RateButtAnim, RateAddress));
        else if (&hit == ModesButtColl.Get())
          StartRoutine(OpenNewMenu(ModesButtAnim, OnLineOffLineMenuObj));
      },
      this);
}

engine::Routine MainMenu::LoadSavedLevel(engine::Handle<engine::ClipPlayer> SelectedAnim) {
  PlayPress(ButtonSound, SelectedAnim);
  // Shown before the wait, so the player sees a response at once and not only when the load
  // begins.
  engine::SetActiveIfLive(LevelLoadingIndicator, true);
  co_await engine::Wait(ButtonPressDelay);
  // The level is read after the delay, just before loading. Without preferences the first level's
  // map is loaded.
  const engine::Prefs* prefs = PrefsOf(*this);
  const int level = prefs ? ReadLevelSettingsSeq(*prefs) : kFirstLevel;  // clamped to 1..50
  GetScene().GetEngine().Scenes().LoadScene(MapOfLevel(level));
}

engine::Routine MainMenu::OpenNewMenu(engine::Handle<engine::ClipPlayer> SelectedAnim,
                                      engine::Handle<engine::Object> SelectedMenu) {
  PlayPress(ButtonSound, SelectedAnim);
  co_await engine::Wait(ButtonPressDelay);
  engine::SetActiveIfLive(SelectedMenu, true);
}

// The address is taken by value because the routine outlives the call that started it; the
// coroutine keeps its own copy across the waits.
engine::Routine MainMenu::GoingToInternet(engine::Handle<engine::ClipPlayer> SelectedAnim,
                                          std::string SelectedWebAddress) {
  PlayPress(ButtonSound, SelectedAnim);
  co_await engine::Wait(ButtonPressDelay);
  // Numbers this attempt so that it can tell later whether a newer one has taken over the shared
  // note.
  const int seq = ++webNoteSeq_;
  engine::Engine& engine = GetScene().GetEngine();
  // The browser opens only absolute http and https addresses; anything else is refused.
  engine::Browser* browser = engine::Browser::Find(engine);
  // A missing browser service and a refused address both become kFailed, which skips the polling
  // loop and goes straight to the failure note.
  engine::UrlOpenState state = browser && browser->Open(SelectedWebAddress) == engine::OpenUrlResult::kOpened
                                   ? engine::UrlOpenState::kOpening
                                   : engine::UrlOpenState::kFailed;
  // A desktop's opener takes a moment to say whether a browser took the page.
  while (state == engine::UrlOpenState::kOpening) {
    ShowWebNote("Opening your browser...");
    co_await engine::NextFrame();
    // Looked up again after each suspension instead of keeping a pointer across frames; if the
    // service is gone, the loop ends as failed.
    browser = engine::Browser::Find(engine);
    state = browser ? browser->LastOpen() : engine::UrlOpenState::kFailed;
  }
  ShowWebNote(state == engine::UrlOpenState::kOpened ? "Opened in your browser."
                                                     : "Could not open your browser.");
  co_await engine::Wait(WebNoteSeconds);
  // Only the latest attempt hides the note. If attempt 2 begins while attempt 1 is waiting,
  // attempt 1 finds 1 != 2 and leaves the note to attempt 2.
  if (seq == webNoteSeq_)
    if (engine::TextMesh* note = WebNote.Get()) note->GetObject().SetActive(false);
}

void MainMenu::ShowWebNote(const char* words) {
  engine::TextMesh* note = WebNote.Get();
  if (!note) return;
  // GoingToInternet calls this every frame while the browser is opening, so unchanged words are
  // not set again.
  if (note->Text() != words) note->SetText(words);
  note->GetObject().SetActive(true);
}

}  // namespace game
