/*
 * Handles the two buttons of the defeat panel. A press starts a routine that gives the button
 * feedback, waits ButtonPressDelay and then loads a scene, either the main menu or the level
 * again.
 */
#include "game/menus/game_lost_menu.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/progress/menu_press.h"

namespace game {

void GameLostMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == HomeButtColl.Get())
          StartRoutine(GoToMainMenu());
        else if (&hit == ReplayButtColl.Get())
          StartRoutine(ReLoadThisLevel());
      },
      this);
}

engine::Routine GameLostMenu::GoToMainMenu() {
  PlayPress(ButtonSound, HomeButtButtAnim);
  // Loading at once would cut the button feedback short.
  co_await engine::Wait(ButtonPressDelay);
  GetScene().GetEngine().Scenes().LoadScene("MainMenu");
}

engine::Routine GameLostMenu::ReLoadThisLevel() {
  PlayPress(ButtonSound, ReplayButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  // The scene's own build index is used, so replay returns to whichever map was just lost, with no
  // level lookup.
  GetScene().GetEngine().Scenes().LoadScene(GetScene().BuildIndex());
}

}  // namespace game
