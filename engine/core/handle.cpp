#include "engine/core/handle.h"

#include <cstddef>

#include "engine/core/block_pool.h"

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
bool Tracked::BlocksPooled() { return false; }
void Tracked::ReserveBlocks(std::size_t) {}
std::shared_ptr<Tracked::Block> Tracked::NewBlock(Tracked* target) {
  return std::make_shared<Block>(Block{target});
}
#else
namespace {

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(block_pool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { block_pool::Free(p, n * sizeof(T)); }
  friend bool operator==(PoolAllocator, PoolAllocator) { return true; }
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
void Tracked::ReserveBlocks(std::size_t count) { block_pool::Reserve(BlockBytes(), count); }
std::shared_ptr<Tracked::Block> Tracked::NewBlock(Tracked* target) {
  return std::allocate_shared<Block>(PoolAllocator<Block>{}, Block{target});
}
#endif

}  // namespace engine
