#pragma once
// A 64-bit digest of everything a FrameDraw puts on screen: two frames with the same digest show
// the same picture (meshes and the font are named by their ids, which are never reused).
#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

std::uint64_t FrameFingerprint(const FrameDraw& frame);

}  // namespace engine
