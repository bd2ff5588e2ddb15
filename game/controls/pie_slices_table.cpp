/*
 * Finds or adds the one table on a ring's object and keeps an engaged flag in it for each slice.
 */
#include "game/controls/pie_slices_table.h"

#include "engine/core/object.h"

namespace game {

PieSlicesTable& PieSlicesTable::ForRing(engine::Object& ring) {
  PieSlicesTable* table = ring.GetComponent<PieSlicesTable>();
  if (!table) table = &ring.AddComponent<PieSlicesTable>();
  table->Reserve(ring.GetTransform().ChildCount());
  return *table;
}

bool PieSlicesTable::Set(int slice, bool engaged) {
  if (slice < 0 || slice >= Count()) return false;
  engaged_[Index(slice)] = engaged;
  return true;
}

void PieSlicesTable::Reserve(int count) {
  // Without this check a smaller count would make resize cut off flags already set.
  if (count > Count()) engaged_.resize(static_cast<std::size_t>(count), false);
}

}  // namespace game
