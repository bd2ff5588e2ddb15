/*
 * Drives the demo yard's moving bodies and its displays. Walking happens on the physics step,
 * while distances and colours are worked out in LateUpdate, after the frame's updates have changed
 * positions and sensor states.
 */
#include "game/controls/demo_props.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/controls/left_right_test.h"
#include "game/controls/pie_slices_table.h"
#include "game/controls/pie_trig_coll_check.h"

namespace game {

namespace {
// Swaps only on a change: a material swap is cheap, but the renderer's batching keys on it.
void Show(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material) {
  if (renderer && material && renderer->GetMaterial() != material) renderer->SetMaterial(material);
}
}  // namespace

// Without this the first frame would count the distance from the world origin.
void DistanceMeter::Start() { last_ = GetTransform().Position(); }

void DistanceMeter::LateUpdate() {
  const engine::Vec3 now = GetTransform().Position();
  Travelled += static_cast<double>(glm::length(now - last_));
  last_ = now;
}

void WaypointWalker::Start() { body_ = GetObject().GetComponent<engine::Rigidbody>(); }

void WaypointWalker::FixedUpdate() {
  engine::Rigidbody* body = body_.Get();
  if (!body || Waypoints.empty()) return;
  // Waypoints is public and may have been shortened since the last step.
  if (next_ >= Waypoints.size()) next_ = 0;
  const engine::Vec3 at = body->Position();
  const engine::Vec3 to = Waypoints[next_];
  body->MovePosition(engine::MoveTowards(at, to, Speed * engine::Time::FixedDeltaTime()));
  // Arrival is judged from the position before the move: at speed 2 and a 0.02 s step, a remaining
  // 0.03 is within the 0.04 covered now, so the next point is chosen.
  if (glm::length(to - at) <= Speed * engine::Time::FixedDeltaTime()) next_ = (next_ + 1) % Waypoints.size();
}

void SliceColours::LateUpdate() {
  const PieSlicesTable* table = GetObject().GetComponent<PieSlicesTable>();
  for (std::size_t i = 0; i < Slices.size(); ++i) {
    const bool engaged = table && table->IsEngaged(static_cast<int>(i));
    Show(Slices[i].look.Get(), engaged ? Engaged : Free);
    if (engine::MeshRenderer* mark = Slices[i].tagMark.Get()) {
      // A mark without a parent counts as free.
      const bool tagged =
          mark->GetObject().GetTransform().Parent() &&
          mark->GetObject().GetTransform().Parent()->GetObject().CompareTag(PieTrigCollCheck::kEngagedTag);
      Show(mark, tagged ? MarkEngaged : MarkFree);
    }
  }
}

void InsideColour::LateUpdate() {
  if (const LeftRightTest* test = Test.Get()) Show(Look.Get(), test->ObjectIsInside ? Inside : Outside);
}

}  // namespace game
