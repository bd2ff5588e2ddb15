/*
 * Turns a press on a mode button into a stored mode name and an opened levels menu. Update matches
 * the pressed collider and starts a routine, which plays the feedback, waits out the delay and
 * then acts. One index ties together a button's collider, animation and mode name.
 */
#include "game/menus/modes_menu.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"

namespace game {

void ModesMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == CloseButt.Get()) {
          StartRoutine(CloseThisMenu());
          return;
        }
        // A panel wired with fewer buttons than modes compares only the buttons it has.
        const int buttons = std::min(TotalModes, static_cast<int>(PlayButtons.size()));
        for (int i = 0; i < buttons; ++i)
          if (&hit == PlayButtons[static_cast<std::size_t>(i)].Get()) {
            StartRoutine(PlayThisMode(i));
            return;
          }
      },
      this);
}

engine::Routine ModesMenu::PlayThisMode(int ButtSeq) {
  const auto seq = static_cast<std::size_t>(ButtSeq);
  // A button without an animation at its index passes an empty handle and just sounds.
  PlayPress(ButtonSound,
            seq < PlayButtonsAnims.size() ? PlayButtonsAnims[seq] : engine::Handle<engine::ClipPlayer>());
  // Stored before the wait, so the name is in place when the levels menu opens. Index 2, for
  // example, stores "TeamSurvive".
  if (engine::Prefs* prefs = PrefsOf(*this)) prefs->SetString(kPrefGameMode, AllModesNames[seq]);
  co_await engine::Wait(ButtonPressDelay);
  engine::SetActiveIfLive(LevelsMenuObj, true);
}

engine::Routine ModesMenu::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  GetObject().SetActive(false);
}

}  // namespace game
