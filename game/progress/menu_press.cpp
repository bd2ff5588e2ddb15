/*
 * Small helpers for menu panels. Each resolves its handles or services at the moment of the call
 * and skips whatever is absent, so a partly wired panel can use them without checks of its own.
 */
#include "game/progress/menu_press.h"

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "engine/render/text_mesh.h"
#include "game/progress/save_load_data.h"

namespace game {

void PlayPress(const engine::Handle<engine::AudioSource>& sound,
               const engine::Handle<engine::ClipPlayer>& anim) {
  if (engine::AudioSource* s = sound.Get()) s->Play();
  if (engine::ClipPlayer* a = anim.Get()) a->Play();
}

engine::Prefs* PrefsOf(const engine::Component& component) {
  engine::Persistence* services = engine::Persistence::Find(component.GetScene().GetEngine());
  // The preferences belong to the engine's Persistence; the caller only borrows the pointer.
  return services ? &services->GetPrefs() : nullptr;
}

void ShowRecordTotals(const engine::Handle<engine::TextMesh>& coinsText,
                      const engine::Handle<engine::TextMesh>& boostersText) {
  const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
  if (!store) return;
  // Each text is tested separately, so a panel may show just one of the totals.
  if (engine::TextMesh* t = coinsText.Get()) t->SetText(std::to_string(store->DataToFromDisk.PlayerCoins));
  if (engine::TextMesh* t = boostersText.Get())
    t->SetText(std::to_string(store->DataToFromDisk.PlayerBoosters));
}

}  // namespace game
