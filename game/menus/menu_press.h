#pragma once
// What every menu button does first, and the preferences every menu reads: small helpers shared by
// the menu panels.
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Component;
class Prefs;
}  // namespace engine

namespace game {

/// Plays the shared button sound and the button's press animation; either may be unset.
void PlayPress(const engine::Handle<engine::AudioSource>& sound,
               const engine::Handle<engine::ClipPlayer>& anim);

/// The preferences store of the engine that runs `component`, or null when it has none (a bare test).
engine::Prefs* PrefsOf(const engine::Component& component);

}  // namespace game
