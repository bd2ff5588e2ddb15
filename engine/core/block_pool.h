#pragma once
// Memory that play makes and gives back all the time (routine frames, components): freed blocks
// are kept by size class and handed out again, so steady play allocates nothing.
#include <cstddef>

namespace engine::block_pool {

/// Blocks come in classes of this many bytes (a block of class c holds up to c * kClassBytes).
constexpr std::size_t kClassBytes = 64;

/// At least `size` bytes, aligned for any object. Blocks larger than the biggest class go to the heap.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate(size) with the same size. Never allocates: the kept list of a
/// class has room for every block of it ever made.
void Free(void* p, std::size_t size) noexcept;
/// Keeps at least `count` blocks of `size`'s class ready, made now: what play is known to need later
/// (a role's part added mid-match) then takes nothing from the heap there.
void Reserve(std::size_t size, std::size_t count);
/// Blocks kept for reuse now (tests).
std::size_t KeptCount();

}  // namespace engine::block_pool
