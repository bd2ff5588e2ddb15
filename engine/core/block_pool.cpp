#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine::block_pool {

namespace {

constexpr std::size_t kClasses = 32;  // up to 2 KB; the game's frames and components are a few hundred bytes

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

// One per thread (blocks are made and given back on the engine's thread); the blocks go back to
// the heap when the thread ends, so a leak check sees none.
thread_local bool poolGone = false;  // blocks given back after the pool (static objects) use the heap
struct Pool {
  std::array<std::vector<void*>, kClasses + 1> free;
  std::array<std::size_t, kClasses + 1> made{};  // blocks of each class in existence
  ~Pool() {
    poolGone = true;
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};
thread_local Pool pool;

// A new block of class c: its list gets room for it too, so giving it back never grows the list.
void* Make(std::size_t c) {
  auto& list = pool.free[c];
  const std::size_t made = ++pool.made[c];
  if (list.capacity() < made) list.reserve(std::max<std::size_t>(2 * made, 16));
  return ::operator new(c* kClassBytes);
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c > kClasses || poolGone) return ::operator new(size);
  auto& list = pool.free[c];
  if (list.empty()) return Make(c);
  void* p = list.back();
  list.pop_back();
  return p;
}

void Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = ClassOf(size);
  if (c > kClasses || poolGone) {
    ::operator delete(p);
    return;
  }
  auto& list = pool.free[c];
  // Growing the list can fail only when memory is gone; the block then goes back to the heap.
  try {
    list.push_back(p);
  } catch (...) {
    ::operator delete(p);
  }
}

void Reserve(std::size_t size, std::size_t count) {
  const std::size_t c = ClassOf(size);
  if (c > kClasses || poolGone) return;
  auto& list = pool.free[c];
  while (list.size() < count) {
    void* p = Make(c);
    list.push_back(p);
  }
}

std::size_t KeptCount() {
  std::size_t n = 0;
  for (const auto& list : pool.free) n += list.size();
  return n;
}

}  // namespace engine::block_pool
