#include "game/menus/input_player_name.h"

#include <string>

#include "engine/core/object.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/name_sanitizer.h"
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
  const engine::TextField* field = InputPlayerNameText.Get();
  engine::TextMesh* text = FieldText.Get();
  if (!field || !text || field->Revision() == drawn_) return;
  drawn_ = field->Revision();
  std::string shown = field->Text();
  shown.insert(field->Caret(), field->Composition() + "|");
  text->SetText(shown);
}

void InputPlayerName::SavePlayerName() {
  PlayPress(ButtonSound, SubmitButtAnim);
  const engine::TextField* field = InputPlayerNameText.Get();
  const std::string name =
      engine::SanitizeName(field ? field->Text() : std::string(), kPlayerNameMaxCharacters);
  if (engine::Prefs* prefs = PrefsOf(*this)) {
    prefs->SetString(kPrefPlayerName, name);
    prefs->Save();  // a name typed once is not lost to a crash before the next save
  }
  if (engine::TextMesh* shown = DisplayNameObj.Get()) shown->SetText(name);
  GetObject().SetActive(false);
}

}  // namespace game
