/*
 * Shows 3, 2, 1 and then "GO!" from a routine started on enable, and finally deactivates its own
 * object, so enabling it again replays the count.
 */
#include "game/match/countdown_display.h"

#include "engine/core/object.h"
#include "engine/render/text_mesh.h"

namespace game {

void CountdownDisplay::OnEnable() { StartRoutine(Count()); }

engine::Routine CountdownDisplay::Count() {
  static constexpr const char* kSteps[] = {"3", "2", "1"};
  for (const char* step : kSteps) {
    if (engine::TextMesh* t = Text.Get()) t->SetText(step);
    // With a StartDelay of 4, each digit stays about 1.33 seconds.
    co_await engine::Wait(StartDelay / 3.0f);
  }
  if (engine::TextMesh* t = Text.Get()) t->SetText("GO!");
  co_await engine::Wait(GoSeconds);
  GetObject().SetActive(false);
}

}  // namespace game
