#include "game/match/start_menu.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/match/level_organizer.h"

namespace game {

void StartMenu::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam || pressed_) return;
  engine::TouchButtons::ForEachPress(
      *cam, engine::TouchButtons::kRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == PlayButtColl.Get() && !pressed_) StartRoutine(DoWork());
      },
      this);
}

engine::Routine StartMenu::DoWork() {
  pressed_ = true;
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  if (engine::ClipPlayer* anim = PlayButtAnim.Get()) anim->Play();
  co_await engine::Wait(ButtonPressDelay);
  if (LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get()) org->StartTheGame();
  GetObject().SetActive(false);
}

}  // namespace game
