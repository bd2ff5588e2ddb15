#include "game/menus/input_player_name.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/platform/text_field.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"

namespace game {

void InputPlayerName::Update() {
  DrawField();
  engine::TextField* field = InputPlayerNameText.Get();
  // The keyboard's Done (Enter) submits as the button does.
  if (field && field->ConsumeSubmit()) {
    SavePlayerName();
    return;
  }
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == SubmitButtColl.Get()) SavePlayerName();
      },
      this);
}

void InputPlayerName::DrawField() {
  if (hintLeft_ > 0 && (hintLeft_ -= engine::Time::DeltaTime()) <= 0)
    engine::SetActiveIfLive(RefusedHint, false);
  engine::TextField* field = InputPlayerNameText.Get();
  engine::TextMesh* text = FieldText.Get();
  if (!field || !text || field->Revision() == drawn_) return;
  // A character the font cannot draw is refused as it is typed, with a word why, not shown as "?".
  bool refused = false;
  const std::string drawable = CleanPlayerName(field->Text(), &refused);
  if (refused) {
    field->SetText(drawable);
    engine::SetActiveIfLive(RefusedHint, true);
    hintLeft_ = RefusedHintSeconds;
  }
  drawn_ = field->Revision();
  if (engine::TextMesh* counter = CounterText.Get()) counter->SetText(NameCounter(field->Text()));
  std::string shown = field->Text();
  shown.insert(field->Caret(), field->Composition() + "|");
  text->SetText(shown);
}

void InputPlayerName::SavePlayerName() {
  PlayPress(ButtonSound, SubmitButtAnim);
  const engine::TextField* field = InputPlayerNameText.Get();
  const std::string name = CleanPlayerName(field ? field->Text() : std::string());
  if (engine::Prefs* prefs = PrefsOf(*this)) {
    prefs->SetString(kPrefPlayerName, name);
    prefs->Save();  // a name typed once is not lost to a crash before the next save
  }
  if (engine::TextMesh* shown = DisplayNameObj.Get()) shown->SetText(name);
  GetObject().SetActive(false);
}

}  // namespace game
