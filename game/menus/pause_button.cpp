#include "game/menus/pause_button.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/match/level_organizer.h"

namespace game {

bool MatchInPlay(const LevelOrganizer* organizer) {
  const char* phase = organizer ? organizer->MatchPhase() : nullptr;
  if (!phase) return false;
  const std::string_view p = phase;
  return p == "running" || p == "paused";
}

void PauseButton::OnEnable() {
  if (GetObject().IsDying()) return;
  if (engine::Object* menu = PauseMenuObj.Get()) menu->SetActive(false);
}

void PauseButton::OnDisable() {
  // Scene teardown and the end of the match (the match controls go away) are no press: the menu
  // would pause a match that is over or being unloaded.
  if (GetObject().IsDying() || !MatchInPlay(LevOrgScript.Get())) return;
  if (engine::Object* menu = PauseMenuObj.Get()) menu->SetActive(true);
}

void PauseButton::Update() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, engine::TouchButtons::kRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == ThisButtColl.Get()) DoWork();
      },
      this);
}

void PauseButton::DoWork() {
  if (!MatchInPlay(LevOrgScript.Get())) return;
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  if (engine::Object* button = ThisButt.Get()) button->SetActive(false);
}

}  // namespace game
