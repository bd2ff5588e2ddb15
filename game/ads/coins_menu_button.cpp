/*
 * Turns a press on this button's own collider into a sound and an opened coins panel, using the
 * panel object looked up once, at the start, among the live services object's children.
 */
#include "game/ads/coins_menu_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/menus/singleton_script6.h"

namespace game {

void CoinsMenuButton::Start() {
  const SingletonScript6* services = SingletonScript6::Live();
  if (!services) return;
  const engine::Transform& root = services->GetObject().GetTransform();
  // A services object with a single child fails the test 1 > 1, so the handle is left as it was.
  if (root.ChildCount() > kCoinsMenuChild) CoinsMenuObj = root.Child(kCoinsMenuChild)->GetObject();
}

void CoinsMenuButton::DoWork() {
  if (engine::AudioSource* s = ButtonSound.Get()) s->Play();
  engine::SetActiveIfLive(CoinsMenuObj, true);
}

void CoinsMenuButton::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == ThisButtColl.Get()) DoWork();
      },
      this);
}

}  // namespace game
