/*
 * Asks for touch or joystick steering and stores the answer. Opening the panel marks the stored
 * choice; a press moves the mark at once and, after a delay, writes the preference, updates the
 * player and hides the panel. If the match starts running during that delay, Update applies the
 * choice itself, reading it from pending_ and pendingType_.
 */
#include "game/menus/select_controls.h"

#include <string_view>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/organizer_calls.h"
#include "game/base/pref_keys.h"
#include "game/player/player_script.h"

namespace game {

// Closing from Update leaves pending_ set, and SelectControl would then ignore presses at the next
// opening, so both fields are reset here.
void SelectControls::OnEnable() {
  pending_ = false;
  pendingType_ = -1;
  ShowChosen(StoredChoice());
}

int SelectControls::StoredChoice() const {
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  // Without a persistence service the choice falls back to 0, touch.
  return storage ? storage->GetPrefs().GetInt(kPrefPlayerControl, 0) : 0;
}

// Type 0 shows the touch mark and 1 the joystick mark; another value hides both.
void SelectControls::ShowChosen(int ControlType) {
  engine::SetActiveIfLive(TouchChosenMark, ControlType == 0);
  engine::SetActiveIfLive(JoyStickChosenMark, ControlType == 1);
}

void SelectControls::Update() {
  // The panel is a question before the match: once it runs, the stored choice (or the one being
  // pressed) applies, and the bar no longer covers the field or takes a steering drag.
  if (const OrganizerCalls* org = OrganizerCalls::Live.Get();
      org && std::string_view(org->MatchPhase() ? org->MatchPhase() : "") == "running") {
    if (pending_) ApplyChoice(pendingType_);
    engine::SetActiveIfLive(ThisMenu, false);
    return;
  }
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == TouchControlButt.Get())
          StartRoutine(SelectControl(0, TouchControlButtAnim));
        else if (&hit == JoyStickControlButt.Get())
          StartRoutine(SelectControl(1, JoyStickControlButtAnim));
      },
      this);
}

engine::Routine SelectControls::SelectControl(int ControlType,
                                              engine::Handle<engine::ClipPlayer> SelectedAnim) {
  // The first press wins: a press on the other button during the wait changes neither the mark nor
  // the pending type.
  if (pending_) co_return;
  pending_ = true;
  pendingType_ = ControlType;
  ShowChosen(ControlType);
  if (engine::AudioSource* sound = ButtonSound.Get()) sound->Play();
  if (engine::ClipPlayer* anim = SelectedAnim.Get()) anim->Play();
  co_await engine::Wait(ButtonPressDelay);
  ApplyChoice(ControlType);
  pending_ = false;
  engine::SetActiveIfLive(ThisMenu, false);
}

// Reached from the routine after its delay, or from Update when the match begins first. Choice 1
// sets UsingJoyStick to true and 0 to false; with no player spawned, the preference alone keeps
// the choice.
void SelectControls::ApplyChoice(int ControlType) {
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  if (storage) storage->GetPrefs().SetInt(kPrefPlayerControl, ControlType);
  if (ControlType == 0 || ControlType == 1)
    if (OrganizerCalls* org = OrganizerCalls::Live.Get())
      if (engine::Object* player = org->SpawnedPlayer())
        if (PlayerScript* script = player->GetComponent<PlayerScript>())
          script->UsingJoyStick = ControlType == 1;
  if (storage) storage->SavePrefs();
}

}  // namespace game
