/*
 * Answers the quit question by sending both buttons through one routine, Press, which requests the
 * quit or closes the panel after a delay. The pending_ flag lets one answer through at a time.
 */
#include "game/menus/quit_menu.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"

namespace game {

void QuitMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == QuitYesButtColl.Get())
          StartRoutine(Press(true, QuitYesButtAnim));
        else if (&hit == CloseButtColl.Get())
          StartRoutine(Press(false, CloseButtAnim));
      },
      this);
}

engine::Routine QuitMenu::Press(bool quit, engine::Handle<engine::ClipPlayer> anim) {
  // A second press during the wait is dropped without a sound, so a quick NO after YES does not
  // close the panel.
  if (pending_) co_return;
  pending_ = true;
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  if (engine::ClipPlayer* clip = anim.Get()) clip->Play();
  co_await engine::Wait(ButtonPressDelay);
  pending_ = false;
  if (quit)
    GetScene().GetEngine().RequestQuit();
  else
    GetObject().SetActive(false);
}

}  // namespace game
