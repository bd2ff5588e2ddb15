#pragma once
// Memory for routine coroutine frames: freed frames are kept by size class and handed out again,
// so starting a routine in steady play (a hit, a capture, an effect) allocates nothing.
#include <cstddef>

namespace engine::routine_frames {

/// At least `size` bytes, aligned for any frame. Frames larger than the biggest class go to the heap.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate(size) with the same size.
void Free(void* p, std::size_t size) noexcept;
/// Blocks kept for reuse now (tests).
std::size_t KeptCount();

}  // namespace engine::routine_frames
