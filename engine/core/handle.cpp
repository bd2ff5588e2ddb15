#include "engine/core/handle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
bool Tracked::BlocksPooled() { return false; }
void Tracked::ReserveBlocks(std::size_t) {}
std::size_t Tracked::KeptBlocks() { return 0; }
std::shared_ptr<Tracked::Block> Tracked::NewBlock(Tracked* target) {
  return std::make_shared<Block>(Block{target});
}
#else
namespace {

// Tracking blocks have a free list of their own. The shared pool's class for their size serves
// everything small (routine frames, small parts), which took the spares a role swap was reserved;
// here only a tracking block takes what a tracking block gave back or was made ready for.
thread_local bool listGone = false;  // blocks given back after the list (static objects) use the heap
struct BlockList {
  std::vector<void*> free;
  std::size_t made = 0;  // blocks in existence: the list always has room for all of them
  ~BlockList() {
    listGone = true;
    for (void* p : free) ::operator delete(p);
  }
};
thread_local BlockList blocks;

void* MakeBlock(std::size_t bytes) {
  const std::size_t made = ++blocks.made;
  if (blocks.free.capacity() < made) blocks.free.reserve(std::max<std::size_t>(2 * made, 64));
  return ::operator new(bytes);
}

template <class T>
struct ListAllocator {
  using value_type = T;
  ListAllocator() = default;
  template <class U>
  ListAllocator(const ListAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (listGone) return static_cast<T*>(::operator new(n * sizeof(T)));
    if (blocks.free.empty()) return static_cast<T*>(MakeBlock(n * sizeof(T)));
    void* p = blocks.free.back();
    blocks.free.pop_back();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept {
    if (listGone) {
      ::operator delete(p);
      return;
    }
    blocks.free.push_back(p);  // never grows: room was made with the block
  }
  friend bool operator==(ListAllocator, ListAllocator) { return true; }
};

// Hands out plain heap memory and notes how much one shared block takes (control part included).
template <class T>
struct SizeProbe {
  using value_type = T;
  std::size_t* bytes;
  explicit SizeProbe(std::size_t* b) : bytes(b) {}
  template <class U>
  SizeProbe(const SizeProbe<U>& other) : bytes(other.bytes) {}
  T* allocate(std::size_t n) {
    *bytes = n * sizeof(T);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { ::operator delete(p); }
  friend bool operator==(const SizeProbe&, const SizeProbe&) { return true; }
};

std::size_t BlockBytes() {
  static const std::size_t bytes = [] {
    std::size_t n = 0;
    std::allocate_shared<Tracked::Block>(SizeProbe<Tracked::Block>(&n), Tracked::Block{nullptr});
    return n;
  }();
  return bytes;
}

}  // namespace

bool Tracked::BlocksPooled() { return true; }
void Tracked::ReserveBlocks(std::size_t count) {
  if (listGone) return;
  const std::size_t bytes = BlockBytes();
  while (blocks.free.size() < count) {
    void* p = MakeBlock(bytes);
    blocks.free.push_back(p);
  }
}
std::size_t Tracked::KeptBlocks() { return listGone ? 0 : blocks.free.size(); }
std::shared_ptr<Tracked::Block> Tracked::NewBlock(Tracked* target) {
  return std::allocate_shared<Block>(ListAllocator<Block>{}, Block{target});
}
#endif

}  // namespace engine
