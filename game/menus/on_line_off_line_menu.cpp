/*
 * Stores whether the player picked online or offline, then swaps this panel for the modes panel.
 * Both buttons run the same routine, Choose, and differ in the stored word and the animation.
 */
#include "game/menus/on_line_off_line_menu.h"

#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"

namespace game {

void OnLineOffLineMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == OnLineButtColl.Get())
          StartRoutine(SetOnLineMode());
        else if (&hit == OffLineButtColl.Get())
          StartRoutine(SetOffLineMode());
      },
      this);
}

engine::Routine OnLineOffLineMenu::SetOnLineMode() { return Choose("OnLine", OnLineButtAnim); }
engine::Routine OnLineOffLineMenu::SetOffLineMode() { return Choose("OffLine", OffLineButtAnim); }

// The animation handle is taken by value because the coroutine needs it in its own frame. `nature`
// is a bare pointer, so its string must outlive the routine, as the two literals do.
engine::Routine OnLineOffLineMenu::Choose(const char* nature, engine::Handle<engine::ClipPlayer> anim) {
  PlayPress(ButtonSound, anim);
  if (engine::Prefs* prefs = PrefsOf(*this)) prefs->SetString(kPrefGameNature, nature);
  co_await engine::Wait(ButtonPressDelay);
  engine::SetActiveIfLive(ModesMenuObj, true);
  GetObject().SetActive(false);
}

}  // namespace game
