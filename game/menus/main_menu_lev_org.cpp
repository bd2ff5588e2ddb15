#include "game/menus/main_menu_lev_org.h"

#include "engine/core/scene.h"
#include "game/menus/singleton_script6.h"

namespace game {

void MainMenuLevOrg::Awake() {
  if (AdsManagerObj) return;  // placed in a loaded scene: it is already there
  // Every visit to the main menu runs this; a clone made while a live instance exists would only
  // destroy itself, so none is made.
  if (SingletonScript6::Live() || !AdsManagerTemplate) return;
  GetScene().Instantiate(
      [&](engine::Scene& s) -> engine::Object& { return AdsManagerTemplate(s, AdsManagerPosition); });
}

void MainMenuLevOrg::Start() { engine::SetActiveIfLive(MainMenuObj, true); }

}  // namespace game
