#include "game/menus/pause_button.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/organizer_calls.h"

namespace game {

bool MatchInPlay(const OrganizerCalls* organizer) {
  const char* phase = organizer ? organizer->MatchPhase() : nullptr;
  if (!phase) return false;
  const std::string_view p = phase;
  return p == "running" || p == "paused";
}

void PauseButton::OnEnable() {
  if (GetObject().IsDying()) return;
  engine::SetActiveIfLive(PauseMenuObj, false);
}

void PauseButton::OnDisable() {
  // Scene teardown and the end of the match (the match controls go away) are no press: the menu
  // would pause a match that is over or being unloaded.
  if (GetObject().IsDying() || !MatchInPlay(LevOrgScript.Get())) return;
  engine::SetActiveIfLive(PauseMenuObj, true);
}

void PauseButton::Update() {
  // Once the match is decided the button does nothing, so it does not show either (its object
  // stays: hiding it is what opens the menu).
  const char* phase = LevOrgScript ? LevOrgScript->MatchPhase() : nullptr;
  const std::string_view p = phase ? phase : "";
  ShowFace(p != "won" && p != "lost");
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == ThisButtColl.Get()) DoWork();
      },
      this);
}

void PauseButton::ShowFace(bool show) {
  if (show == faceShown_) return;
  faceShown_ = show;
  for (engine::Transform* child : GetTransform().Children()) child->GetObject().SetActive(show);
}

void PauseButton::DoWork() {
  if (!MatchInPlay(LevOrgScript.Get())) return;
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  engine::SetActiveIfLive(ThisButt, false);
}

}  // namespace game
