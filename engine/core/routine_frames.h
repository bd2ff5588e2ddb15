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
/// The size of most routines' frames (a hit, a capture, a timed effect: 128-192 bytes in play).
constexpr std::size_t kSmallFrameBytes = 256;
/// Keeps at least `count` blocks ready in every class a frame of up to kSmallFrameBytes falls in:
/// for routines play is known to start later (each figure's hits, captures and effects), which
/// then take nothing from the heap.
inline void ReserveSmall(std::size_t count) {
  for (std::size_t size = block_pool::kClassBytes; size <= kSmallFrameBytes; size += block_pool::kClassBytes)
    block_pool::Reserve(size, count);
}
/// Blocks kept for reuse now (tests).
inline std::size_t KeptCount() { return block_pool::KeptCount(); }

}  // namespace engine::routine_frames
