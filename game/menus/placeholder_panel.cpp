/*
 * Lets a panel close itself: a press on its close button plays the feedback, and the panel is
 * deactivated once the delay has passed.
 */
#include "game/menus/placeholder_panel.h"

#include "engine/core/object.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/menus/menu_press.h"

namespace game {

void PlaceholderPanel::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, engine::TouchButtons::kRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == CloseButt.Get()) StartRoutine(CloseThisMenu());
      },
      this);
}

engine::Routine PlaceholderPanel::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  // Deactivating sooner would hide the panel before the press animation had time to show.
  co_await engine::Wait(ButtonPressDelay);
  GetObject().SetActive(false);
}

}  // namespace game
