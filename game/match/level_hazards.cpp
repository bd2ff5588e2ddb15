// The organizer's hazards and gifts: obstructions and enemy areas switched with the match, and the
// gift pick-ups moved to fresh route points every GiftsInterval while the match runs.
#include <algorithm>

#include "game/match/level_organizer.h"

namespace game {

namespace {
constexpr float kGiftLift = 0.6f;  // a gift floats over its route point, in reach of every body
}  // namespace

void LevelOrganizer::OnOffObstructions(bool /*SwitchThemOff*/) {
  // The maps' obstruction slots hold no animated scenery yet: nothing to switch.
  if (!UsingObstructions) return;
}

void LevelOrganizer::OnOffEnemies(bool /*SwitchThemOff*/) {
  // The maps' enemy-area slots hold no enemies yet: nothing to switch.
  if (!UsingEnemyAreas) return;
}

engine::Routine LevelOrganizer::InstantiateGifts() {
  while (!GameOver) {
    GiftPointsPos = ShuffleArray(RoutePointsPos);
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
