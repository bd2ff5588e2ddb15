/*
 * Holds the match while the menu is active and handles its buttons. Activation hides the pause
 * button and sets the organizer's game status; deactivation undoes both, so the close button and a
 * steering choice resume the match simply by deactivating the object. Sound, home and close act
 * after a delay, while a steering choice acts at once.
 */
#include "game/menus/pause_menu.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/organizer_calls.h"
#include "game/base/pref_keys.h"
#include "game/player/player_script.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Show = engine::SetActiveIfLive;
}  // namespace

void PauseMenu::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  ShowInfo();
  UpdateTexts();
}

void PauseMenu::OnEnable() {
  // Nothing is paused or switched while the scene is torn down.
  if (GetObject().IsDying()) return;
  Show(PauseButtObj, false);
  if (OrganizerCalls* org = LevOrgScript.Get()) org->SetGameStatus(true);
  // Start fills the totals once; this call writes them again at each later opening.
  UpdateTexts();
}

void PauseMenu::OnDisable() {
  // In teardown the pause button must not be brought back nor the match resumed, as when the home
  // button loads another scene.
  if (GetObject().IsDying()) return;
  Show(PauseButtObj, true);
  if (OrganizerCalls* org = LevOrgScript.Get()) org->SetGameStatus(false);
}

void PauseMenu::ShowInfo() {
  // The level being played (a map opened from the levels list plays another than the stored one).
  const engine::Prefs* prefs = PrefsOf(*this);
  const OrganizerCalls* org = LevOrgScript.Get();
  // The organizer's level comes first, then the stored one, then the first level when there are no
  // preferences either. Level 3, for example, activates child 3; a null child is skipped.
  const int level = org ? org->PlayedLevel() : prefs ? ReadLevelSettingsSeq(*prefs) : kFirstLevel;
  if (engine::Object* all = LAllLevelInfoObj.Get())
    if (engine::Object* info = all->ChildAt(level)) info->SetActive(true);
}

void PauseMenu::UpdateTexts() { ShowRecordTotals(TotalCoinsText, TotalBoostersText); }

void PauseMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == SoundOnOffButt.Get())
          StartRoutine(SetSound());
        else if (&hit == TouchControlButt.Get())
          SelectControl(0, TouchControlButtAnim);
        else if (&hit == JoyStickControlButt.Get())
          SelectControl(1, JoyStickControlButtAnim);
        else if (&hit == HomeButt.Get())
          StartRoutine(GoToMainMenu());
        else if (&hit == CloseButt.Get())
          StartRoutine(CloseThisMenu());
      },
      this);
}

void PauseMenu::SelectControl(int ControlType, const engine::Handle<engine::ClipPlayer>& SelectedAnim) {
  PlayPress(ButtonSound, SelectedAnim);
  engine::Prefs* prefs = PrefsOf(*this);
  if (prefs) prefs->SetInt(kPrefPlayerControl, ControlType);
  // A value of 1 turns the player's joystick on and 0 turns it off; another value would be stored
  // but leave the player as it is. With no player spawned, the choice is stored and nothing else
  // changes.
  if (ControlType == 0 || ControlType == 1)
    if (const OrganizerCalls* org = LevOrgScript.Get())
      if (PlayerScript* player = org->SpawnedPlayerScript()) player->UsingJoyStick = ControlType == 1;
  if (prefs) prefs->Save();
  // Deactivation runs OnDisable, which shows the pause button and resumes the match.
  GetObject().SetActive(false);
}

// Volume 0 becomes 1 and 1 becomes 0, with the two symbols switched to match. At 0.5 neither
// branch runs, so the symbols stay as they were too.
engine::Routine PauseMenu::SetSound() {
  PlayPress(ButtonSound, SoundOnOffButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  engine::AudioSystem* audio = engine::AudioSystem::Find(GetScene().GetEngine());
  if (!audio) co_return;
  // Only the two values the switch itself sets are switched; a volume set by anything else stays.
  if (audio->MasterVolume() == 0.0f) {
    audio->SetMasterVolume(1.0f);
    Show(SoundIsOnSymbol, true);
    Show(SoundIsOffSymbol, false);
  } else if (audio->MasterVolume() == 1.0f) {
    audio->SetMasterVolume(0.0f);
    Show(SoundIsOnSymbol, false);
    Show(SoundIsOffSymbol, true);
  }
}

engine::Routine PauseMenu::GoToMainMenu() {
  PlayPress(ButtonSound, HomeButtButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  GetScene().GetEngine().Scenes().LoadScene("MainMenu");
}

engine::Routine PauseMenu::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  GetObject().SetActive(false);
}

}  // namespace game
