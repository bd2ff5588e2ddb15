#pragma once
// Memory for routine coroutine frames: from the block pool, so starting a routine in steady play (a
// hit, a capture, an effect) allocates nothing.
#include <cstddef>

#include "engine/core/block_pool.h"

namespace engine::routine_frames {

/// At least `size` bytes, aligned for any frame. Frames larger than the biggest class go to the heap.
inline void* Allocate(std::size_t size) { return block_pool::Allocate(size); }
/// Gives back a block from Allocate(size) with the same size.
inline void Free(void* p, std::size_t size) noexcept { block_pool::Free(p, size); }
/// Blocks kept for reuse now (tests).
inline std::size_t KeptCount() { return block_pool::KeptCount(); }

}  // namespace engine::routine_frames
