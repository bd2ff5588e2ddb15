/*
 * Runs the panel in front of a level until play is pressed. Start fetches the shared record and
 * organizer, then fills in the level description and the totals. Update watches for the press, and
 * DoWork carries it out after a short delay, handing over to the organizer's StartTheGame and
 * hiding the panel.
 */
#include "game/match/start_menu.h"

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/progress/save_load_data.h"

namespace game {

// The handles are copied first because ShowInfo and UpdateTexts read them.
void StartMenu::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  LevOrgScript = LevelOrganizer::LevOrgScript;
  ShowInfo();
  UpdateTexts();
}

void StartMenu::ShowInfo() {
  // The level the organizer plays: the stored one, or the one a map opened from the levels list plays.
  const LevelOrganizer* org = LevOrgScript.Get();
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  // The organizer's own level wins; without an organizer the stored preference is used, and
  // without storage the first level.
  const int level = org       ? org->LevelSettingsSeq
                    : storage ? ReadLevelSettingsSeq(storage->GetPrefs())
                              : kFirstLevel;
  engine::Object* all = LAllLevelInfoObj.Get();
  if (!all || level < 0) return;
  // Activates one child and deactivates none, so it relies on the others being inactive
  // beforehand.
  if (engine::Object* info = all->ChildAt(level)) info->SetActive(true);
}

void StartMenu::UpdateTexts() {
  // Without a record both totals show 0.
  const SaveLoadData* store = SaveLoadDataScript.Get();
  const int coins = store ? store->DataToFromDisk.PlayerCoins : 0;
  const int boosters = store ? store->DataToFromDisk.PlayerBoosters : 0;
  if (engine::TextMesh* t = TotalCoinsText.Get()) t->SetText(std::to_string(coins));
  if (engine::TextMesh* t = TotalBoostersText.Get()) t->SetText(std::to_string(boosters));
}

void StartMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  // After the accepted press no more touches are examined; pressed_ is never cleared here.
  if (pressed_ || !cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        // A second press within the press delay would start the match twice.
        if (&hit != PlayButtColl.Get() || pressed_) return;
        // Set before the routine starts, so another touch handled in this same pass is already
        // turned away.
        pressed_ = true;
        StartRoutine(DoWork());
      },
      this);
}

engine::Routine StartMenu::DoWork() {
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  if (engine::ClipPlayer* anim = PlayButtAnim.Get()) anim->Play();
  // The wait lets the click and the button animation be noticed before the panel disappears.
  co_await engine::Wait(ButtonPressDelay);
  if (LevelOrganizer* org = LevOrgScript.Get()) org->StartTheGame();
  GetObject().SetActive(false);
}

}  // namespace game
