#include "game/controls/pie_trig_coll_check.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace game {

void PieTrigCollCheck::Start() { ThisObject = GetObject(); }

// The own object is reached directly: a contact of the first physics step comes before Start.
void PieTrigCollCheck::OnTriggerEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag("Chaser")) GetObject().SetTag(kEngagedTag);
}

void PieTrigCollCheck::OnTriggerExit(engine::Collider& other) {
  if (other.GetObject().CompareTag("Chaser")) GetObject().SetTag(kFreeTag);
}

}  // namespace game
