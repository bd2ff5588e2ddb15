#pragma once
// The list a system keeps of the components registered with it (enabled renderers, colliders,
// agents, sound sources), each component knowing its own index, so that leaving costs no search.
#include <cstddef>
#include <vector>

#include "engine/core/headroom.h"

namespace engine {

/// What Remove does to the order of the others.
enum class SlotOrder {
  Kept,     ///< registration order: Remove leaves a hole (nullptr) until Compact closes it
  Swapped,  ///< the last item moves into the removed one's slot: no holes, order not kept
};

/// Non-owning list of `T*`. Each item stores its index in the `int` member `Slot` (-1 while in no
/// list), so one item is in at most one list per such member. Adding and removing never allocate
/// once the list has grown to its largest size, and its room is kept half as much again ahead of it.
template <class T, int T::*Slot, SlotOrder Order = SlotOrder::Kept>
class SlotList {
 public:
  static bool Contains(const T& item) { return item.*Slot >= 0; }

  /// Appends; nothing if the item is in already.
  void Add(T& item) {
    if (item.*Slot >= 0) return;
    KeepHeadroom(items_);
    item.*Slot = static_cast<int>(items_.size());
    items_.push_back(&item);
  }

  /// Takes the item out; nothing if it is in no list. Safe during a walk of a Kept list (the walk
  /// meets a hole); a Swapped list's walk must not advance past the slot it just removed.
  void Remove(T& item) {
    const int slot = item.*Slot;
    if (slot < 0) return;
    item.*Slot = -1;
    const auto at = static_cast<std::size_t>(slot);
    if constexpr (Order == SlotOrder::Kept) {
      items_[at] = nullptr;
      holes_ = true;
    } else {
      if (at + 1 != items_.size()) {
        items_[at] = items_.back();
        items_[at]->*Slot = slot;
      }
      items_.pop_back();
    }
  }

  /// Closes the holes, keeping the order (call when no walk is under way).
  void Compact() {
    if (!holes_) return;
    holes_ = false;
    std::size_t out = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Slot = static_cast<int>(out);
      items_[out++] = item;
    }
    items_.resize(out);
  }

  /// Takes every item out (their slots read -1).
  void Clear() {
    for (T* item : items_)
      if (item) item->*Slot = -1;
    items_.clear();
    holes_ = false;
  }

  /// Slots, holes included (a Kept list may hold nullptr until Compact).
  std::size_t Size() const { return items_.size(); }
  T* operator[](std::size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  /// A copy of the items, holes left out (for walks that may add or remove).
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    for (T* item : items_)
      if (item) out.push_back(item);
    return out;
  }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace engine
