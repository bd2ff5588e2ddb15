#pragma once
// The table of engaged slices of one pie-slice ring, kept on the ring's parent object so that every
// slice of the ring writes into the same one and a reader finds it in one place.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Object;
}

namespace game {

class PieSlicesTable : public engine::Component {
 public:
  /// The table on `ring` (the slices' parent), added with one free entry per child when missing,
  /// and grown to the ring's child count when slices were added since.
  static PieSlicesTable& ForRing(engine::Object& ring);

  int Count() const { return static_cast<int>(engaged_.size()); }
  /// False for an index outside the table.
  bool IsEngaged(int slice) const { return slice >= 0 && slice < Count() && engaged_[Index(slice)]; }
  /// Bounds-checked: an index outside the table changes nothing and returns false.
  bool Set(int slice, bool engaged);
  /// Grows the table (new entries free) to at least `count` entries; never shrinks it.
  void Reserve(int count);

 private:
  static std::size_t Index(int slice) { return static_cast<std::size_t>(slice); }
  std::vector<bool> engaged_;
};

}  // namespace game
