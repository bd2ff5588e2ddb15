#include "game/agents/trigger_helpers.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/agents/visibility_markers.h"

namespace game {

namespace {
// The player's objects are named from "Player" (its template); its volumes may sit on children.
bool IsPlayer(const engine::Collider& c) { return c.GetObject().Name().starts_with("Player"); }
}  // namespace

void FlagSubmitPoints::Start() {
  const engine::Transform& t = GetTransform();
  AllVisibilityScripts.clear();
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::Object* child = GetObject().ChildAt(i);
    AllVisibilityScripts.emplace_back(child ? child->GetComponent<IfFlagSubmissionVisible>() : nullptr);
  }
}

void FlagSubmitPoints::SetDetect(bool on) {
  // Before the first frame the list is empty: nothing to switch yet.
  for (const engine::Handle<IfFlagSubmissionVisible>& marker : AllVisibilityScripts)
    if (IfFlagSubmissionVisible* m = marker.Get()) m->DetectMe = on;
}

void ChangeMaterial::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (engine::MeshRenderer* r = ThisRenderer.Get()) r->SetMaterial(TransparentMaterial);
}

void ChangeMaterial::OnTriggerExit(engine::Collider& other) {
  // Back at once when the player leaves, whatever else is still inside.
  if (!IsPlayer(other)) return;
  if (engine::MeshRenderer* r = ThisRenderer.Get()) r->SetMaterial(NormalMaterial);
}

}  // namespace game
