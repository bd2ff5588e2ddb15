#pragma once
// The parts of a participant's object tree that its main component drives, the same for the player
// and every agent: the name plate's bars and the effect objects. The character template builds
// them and wires them once (PlayerScript and AgentScript both derive from this).
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

struct CharacterParts {
  engine::Handle<engine::Object> BoostBarGO;         ///< the boost bar, shown only while boosted
  engine::Handle<engine::Object> BoostBarT;          ///< its fill, scaled along x
  engine::Handle<engine::Object> StaminaAndNameObj;  ///< holder of the bars and the name label
  engine::Handle<engine::Object> StaminaBarGO;       ///< the stamina bar
  engine::Handle<engine::Object> StaminaBarT;        ///< its fill, scaled along x
  engine::Handle<engine::Object> RefreshEffectObj;
  engine::Handle<engine::Object> HitEffectObj;
  engine::Handle<engine::Object> AddCoinsEffectObj;
  engine::Handle<engine::Object> TiredEffectObj;
  engine::Handle<engine::Object> BoostedEffectObj;
  engine::Handle<engine::Object> AgentCatchEffectObj;

  /// Scales a bar's fill along x to `fraction` (a gone fill is left alone).
  static void SetBarFill(const engine::Handle<engine::Object>& fill, float fraction);
  /// The boost's look: while boosted the boost effect and a full boost bar show in place of the
  /// stamina bar; after it the stamina bar is back.
  void ShowBoostLook(bool boosted);
};

}  // namespace game
