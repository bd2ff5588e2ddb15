/*
 * Replaces the global new and delete so that each plain or array new adds one to a shared counter,
 * which Allocations reads. Deletes leave the counter alone, so callers take the difference of two
 * readings.
 */
#include "bench/common/alloc_count.h"

#include <atomic>
#include <cstddef>
#include <new>

// glibc's own entry points keep GCC's new/delete pairing check quiet.
extern "C" {
void* __libc_malloc(std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<long long> g_allocs{0};
}  // namespace

long long bench::Allocations() { return g_allocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  // A size of 0 asks for 1 byte, since malloc(0) may return null and would be taken for a failure.
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
