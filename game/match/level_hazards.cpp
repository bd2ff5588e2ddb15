// The organizer's hazards and gifts: obstructions and enemy areas gathered at creation and switched
// with the match, and the gift pick-ups moved to fresh route points every GiftsInterval while the
// match runs.
#include <algorithm>
#include <span>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "game/agents/enemy_area.h"
#include "game/base/shuffle.h"
#include "game/match/level_organizer.h"

namespace game {

namespace {
constexpr float kGiftLift = 0.6f;  // a gift floats over its route point, in reach of every body
}  // namespace

void LevelOrganizer::GatherHazards() {
  AllObstructionsAnims.clear();
  AllObstructionsSounds.clear();
  AllEnemyAreaScripts.clear();
  if (UsingObstructions) {
    if (engine::Object* holder = AllObstructionsObj.Get())
      for (engine::Transform* obstruction : holder->GetTransform().Children()) {
        // An empty slot keeps its entry (null) so the index still names the obstruction.
        engine::ClipPlayer* clip = nullptr;
        if (obstruction->ChildCount() > 0)
          clip = obstruction->Children().front()->GetObject().GetComponent<engine::ClipPlayer>();
        AllObstructionsAnims.emplace_back(clip);
      }
    if (engine::Object* holder = AllObstructionsSoundsObj.Get())
      for (engine::Transform* sound : holder->GetTransform().Children())
        AllObstructionsSounds.emplace_back(sound->GetObject().GetComponent<engine::AudioSource>());
  }
  if (UsingEnemyAreas)
    if (engine::Object* holder = AllEnemyAreasObj.Get())
      for (engine::Transform* area : holder->GetTransform().Children())
        AllEnemyAreaScripts.emplace_back(area->GetObject().GetComponent<EnemyArea>());
}

void LevelOrganizer::OnOffObstructions(bool SwitchThemOff) {
  if (!UsingObstructions) return;
  // Entries whose object is gone are skipped; stopping rewinds a clip to its first frame.
  for (const engine::Handle<engine::ClipPlayer>& anim : AllObstructionsAnims)
    if (engine::ClipPlayer* a = anim.Get()) a->held = false;
  if (SwitchThemOff) {
    for (const engine::Handle<engine::ClipPlayer>& anim : AllObstructionsAnims)
      if (engine::ClipPlayer* a = anim.Get()) a->Stop();
    for (const engine::Handle<engine::AudioSource>& sound : AllObstructionsSounds)
      if (engine::AudioSource* s = sound.Get()) s->Stop();
  } else {
    for (const engine::Handle<engine::ClipPlayer>& anim : AllObstructionsAnims)
      if (engine::ClipPlayer* a = anim.Get()) a->Play();
    for (const engine::Handle<engine::AudioSource>& sound : AllObstructionsSounds)
      if (engine::AudioSource* s = sound.Get()) s->Play();
  }
}

void LevelOrganizer::HoldObstructions(bool hold) {
  if (!UsingObstructions) return;
  for (const engine::Handle<engine::ClipPlayer>& anim : AllObstructionsAnims)
    if (engine::ClipPlayer* a = anim.Get()) a->held = hold;
  for (const engine::Handle<engine::AudioSource>& sound : AllObstructionsSounds)
    if (engine::AudioSource* s = sound.Get()) hold ? s->Stop() : s->Play();
}

void LevelOrganizer::OnOffEnemies(bool SwitchThemOff) {
  if (!UsingEnemyAreas) return;
  for (const engine::Handle<EnemyArea>& area : AllEnemyAreaScripts)
    if (EnemyArea* a = area.Get()) a->SetGameStatus(SwitchThemOff);
}

void LevelOrganizer::StartEnemyAreas() {
  if (!UsingEnemyAreas) return;
  for (const engine::Handle<EnemyArea>& area : AllEnemyAreaScripts)
    if (EnemyArea* a = area.Get()) a->StartTheGame();
}

engine::Routine LevelOrganizer::InstantiateGifts() {
  while (!GameOver) {
    // Shuffled as ShuffleArray does, copied into the list's own room (a new list each round would
    // allocate mid-match).
    ShuffleInPlace(std::span<engine::Vec3>(RoutePointsPos));
    GiftPointsPos.assign(RoutePointsPos.begin(), RoutePointsPos.end());
    // Route points are drawn without repetition, so no two gifts share a place.
    const std::size_t count = std::min(
        {static_cast<std::size_t>(std::max(HowManyGifts, 0)), InGameGifts.size(), GiftPointsPos.size()});
    for (std::size_t i = 0; i < count; ++i) {
      engine::Object* gift = InGameGifts[i].Get();
      if (!gift) continue;
      gift->SetActive(false);
      gift->GetTransform().SetPosition(GiftPointsPos[i] + engine::Vec3{0.0f, kGiftLift, 0.0f});
      gift->SetActive(true);
    }
    co_await engine::Wait(GiftsInterval);
  }
}

}  // namespace game
