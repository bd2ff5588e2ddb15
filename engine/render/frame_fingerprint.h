#pragma once
// A 64-bit digest of everything a FrameDraw puts on screen but where it puts it: two frames with the
// same digest draw the same meshes, colours, text and passes (meshes and the font are named by their
// ids, which are never reused). The placements (model and view matrices, text positions, the focus)
// are left to ShownFrame, which compares them within a hair's breadth.
#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine {

std::uint64_t FrameFingerprint(const FrameDraw& frame);

}  // namespace engine
