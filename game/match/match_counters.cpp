// The organizer's runner and mode counters, which the participants move during the match.
#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/base/game_mode.h"
#include "game/match/level_organizer.h"

namespace game {

namespace {
// Upper limit of the counters changed here, so a displayed number stays within two digits.
constexpr int kCounterMax = 99;

// Scales the bar by value / total on x alone. A zero or negative total gives an empty bar instead
// of a division by zero; 30 of 40 gives 0.75, and a value above the total stops at 1.
void DrawBar(const engine::Handle<engine::Object>& bar, int value, int total) {
  engine::Object* o = bar.Get();
  if (!o) return;
  const float f = value == 0 || total <= 0 ? 0.0f : std::clamp(static_cast<float>(value) / total, 0.0f, 1.0f);
  o->GetTransform().SetLocalScale({f, 1.0f, 1.0f});
}
}  // namespace

// The argument is a signed change, and 0 only redraws, as DrawMatchDisplays and PlayerCaught use
// it. Once GameOver is set the count is frozen, but text and bar are still drawn.
void LevelOrganizer::RunnersCounter(int AddOrSubtract) {
  if (!GameOver) TotalRunnersLeft = std::clamp(TotalRunnersLeft + AddOrSubtract, 0, kCounterMax);
  if (engine::TextMesh* text = TotalRunnersText.Get()) text->SetText(std::to_string(TotalRunnersLeft));
  DrawBar(TotalRunnersBarT, TotalRunnersLeft, TotalRunners);
}

void LevelOrganizer::DisplayCounter(int AddOrSubtract) {
  if (!GameOver) {
    // In these two modes the change also drives the countdown, with its sign reversed: +1 takes
    // SelectedCountDown from 5 to 4, and GameStarted ends the match when it finds 0.
    if (GameMode == GameModeId::AreaSecure || GameMode == GameModeId::FlagCapture)
      SelectedCountDown = std::clamp(SelectedCountDown - AddOrSubtract, 0, kCounterMax);
    DisplayBarCounter = std::clamp(DisplayBarCounter + AddOrSubtract, 0, kCounterMax);
  }
  if (engine::TextMesh* text = DisplayBarText.Get()) text->SetText(std::to_string(DisplayBarCounter));
  DrawBar(DisplayBarT, DisplayBarCounter, DisplayBarCounterTotal);
}

}  // namespace game
