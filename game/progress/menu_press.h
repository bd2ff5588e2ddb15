#pragma once
// What every menu button does first, and the preferences every menu reads: small helpers shared by
// the menu panels.
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Component;
class Prefs;
class TextMesh;
}  // namespace engine

namespace game {

/// Plays the shared button sound and the button's press animation; either may be unset.
void PlayPress(const engine::Handle<engine::AudioSource>& sound,
               const engine::Handle<engine::ClipPlayer>& anim);

/// The preferences store of the engine that runs `component`, or null when it has none (a bare test).
engine::Prefs* PrefsOf(const engine::Component& component);

/// Writes the record's coin and booster totals into the two texts (either may be unset); leaves them
/// as they are while no data store exists.
void ShowRecordTotals(const engine::Handle<engine::TextMesh>& coinsText,
                      const engine::Handle<engine::TextMesh>& boostersText);

}  // namespace game
