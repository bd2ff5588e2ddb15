#pragma once
// The one shuffle the game uses everywhere (spawn points, routes, nicknames).
#include <span>
#include <utility>

#include "engine/core/random.h"

namespace game {

/// Forward exchange: for each i, swaps entry i with a random entry i..n-1, drawing n numbers from
/// the shared generator (none for an empty span). Seeded runs repeat it exactly.
template <class T>
void ShuffleInPlace(std::span<T> items) {
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    const int r = engine::Random::Range(i, n);
    std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(r)]);
  }
}

}  // namespace game
