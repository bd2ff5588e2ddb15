#include "game/looks/backdrop_rest.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "game/looks/character_clips.h"
#include "game/looks/circling_figure.h"

namespace game {

namespace {
// Below this share of full speed a running figure changes to standing.
constexpr float kStandBelow = 0.3f;
// The stride slows with the figure, but not so far that it looks like slow motion.
constexpr float kSlowestStride = 0.45f;
}  // namespace

void BackdropRest::Update() {
  const float dt = engine::Time::DeltaTime();
  const engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  quiet_ = input && input->SawInput() ? 0.0f : quiet_ + dt;
  const bool play = quiet_ < PlayFor;
  if (play && resting_) Hold(false);
  const float step = EaseFor > 0 ? dt / EaseFor : 1.0f;
  pace_ = play ? std::min(1.0f, pace_ + step) : std::max(0.0f, pace_ - step);
  for (const Figure& f : Figures) {
    if (CirclingFigure* c = f.circling.Get()) c->Pace = pace_;
    engine::Animator* a = f.animator.Get();
    if (!a || resting_) continue;
    const bool running = a->CurrentStateName() == "Run";
    if (play && !running && !a->IsTriggerSet(kTriggerRun)) a->SetTrigger(kTriggerRun);
    if (!play && running && pace_ < kStandBelow && !a->IsTriggerSet(kTriggerIdle))
      a->SetTrigger(kTriggerIdle);
    a->speed = running ? std::max(kSlowestStride, pace_) : 1.0f;
  }
  if (!play && !resting_ && pace_ == 0.0f && AllStanding()) Hold(true);
}

bool BackdropRest::AllStanding() const {
  return std::all_of(Figures.begin(), Figures.end(), [](const Figure& f) {
    const engine::Animator* a = f.animator.Get();
    return !a || (a->CurrentStateName() != "Run" && !a->IsInTransition() && a->PendingTriggerCount() == 0);
  });
}

void BackdropRest::Hold(bool hold) {
  resting_ = hold;
  for (const Figure& f : Figures)
    if (engine::Animator* a = f.animator.Get()) a->held = hold;
  if (engine::RenderSystem* render = engine::RenderSystem::Find(GetScene().GetEngine()))
    render->HoldSurfaceTime(hold);
}

// Whatever shows next (another scene, the menu again) starts moving.
void BackdropRest::OnDisable() {
  if (resting_) Hold(false);
}

}  // namespace game
