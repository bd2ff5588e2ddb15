#include "game/controls/pie_slices.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/controls/pie_slices_table.h"

namespace game {

namespace {
bool Blocks(const engine::Collider& other) {
  return other.GetObject().CompareTag("Chaser") || other.GetObject().CompareTag("Wall");
}
}  // namespace

PieSlicesTable& PieSlices::Table() {
  if (PieSlicesTable* table = PieSlicesStatus.Get()) return *table;
  // Trigger events of the first physics step come before the first frame's Start: whichever is
  // first takes the index and the table.
  engine::Transform& own = GetTransform();
  ThisSliceIndex = own.SiblingIndex();
  engine::Transform* ring = own.Parent();
  PieSlicesTable& table = PieSlicesTable::ForRing(ring ? ring->GetObject() : GetObject());
  table.Reserve(ThisSliceIndex + 1);
  PieSlicesStatus = table;
  return table;
}

void PieSlices::Start() { Table(); }

void PieSlices::OnTriggerEnter(engine::Collider& other) {
  if (!Blocks(other)) return;
  ++EngagedCounter;
  Table().Set(ThisSliceIndex, true);
}

void PieSlices::OnTriggerExit(engine::Collider& other) {
  if (!Blocks(other)) return;
  if (--EngagedCounter > 0) return;
  EngagedCounter = 0;  // an exit without its entry (a tag changed while inside) stops at 0
  Table().Set(ThisSliceIndex, false);
}

}  // namespace game
