#pragma once
// Room made ahead of need in lists that fill while a level loads and take a few more in play.
#include <cstddef>
#include <vector>

namespace engine {

/// Before an append: keeps `list`'s room at least half as much again as it holds (and 16 more),
/// growing it to twice that when short. Loading then grows such a list for play too, and the few
/// items play adds later (a role's part, a pick-up switched on) fit without allocating.
template <class T>
void KeepHeadroom(std::vector<T>& list) {
  const std::size_t n = list.size();
  if (list.capacity() < n + n / 2 + 16) list.reserve(2 * n + 32);
}

}  // namespace engine
