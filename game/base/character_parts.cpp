/*
 * Drives a character's bars and boost effect: ShowBoostLook swaps the two bars and refills the
 * boost bar through SetBarFill.
 */
#include "game/base/character_parts.h"

#include "engine/core/transform.h"

namespace game {

void CharacterParts::SetBarFill(const engine::Handle<engine::Object>& fill, float fraction) {
  if (engine::Object* o = fill.Get()) o->GetTransform().SetLocalScale({fraction, 1.0f, 1.0f});
}

void CharacterParts::ShowBoostLook(bool boosted) {
  engine::SetActiveIfLive(BoostedEffectObj, boosted);
  if (boosted) {
    engine::SetActiveIfLive(StaminaBarGO, false);
    // Set to full before the bar is shown, whatever fill an earlier boost left.
    SetBarFill(BoostBarT, 1.0f);
    engine::SetActiveIfLive(BoostBarGO, true);
  } else {
    engine::SetActiveIfLive(BoostBarGO, false);
    engine::SetActiveIfLive(StaminaBarGO, true);
  }
}

}  // namespace game
