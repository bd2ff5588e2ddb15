/*
 * Gives the menu panels one shared press feedback and one route to the engine's preferences.
 */
#include "game/menus/menu_press.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"

namespace game {

void PlayPress(const engine::Handle<engine::AudioSource>& sound,
               const engine::Handle<engine::ClipPlayer>& anim) {
  if (engine::AudioSource* s = sound.Get()) s->Play();
  if (engine::ClipPlayer* a = anim.Get()) a->Play();
}

engine::Prefs* PrefsOf(const engine::Component& component) {
  // The returned pointer is borrowed from the persistence service: callers test it for null and
  // must not delete it.
  engine::Persistence* services = engine::Persistence::Find(component.GetScene().GetEngine());
  return services ? &services->GetPrefs() : nullptr;
}

}  // namespace game
