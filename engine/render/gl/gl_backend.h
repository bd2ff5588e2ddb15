#pragma once
// The OpenGL ES 3.0 drawing backend. Needs a current GLES 3 context (the window makes one); its
// shaders are GLSL ES 3.00, which WebGL2 accepts as they are.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine::gl {

/// Compiles the shaders on the current context; nullptr with the driver's message in `error` on failure.
std::unique_ptr<RenderBackend> CreateBackend(std::string& error);

/// Reads the current framebuffer's colour (the back buffer before a swap) as RGBA8 rows, bottom row first.
bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

/// Waits until the GPU (or llvmpipe's threads) finished every command issued so far (benchmarks).
void Finish();

/// "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)" of the current context, for logs.
std::string ContextDescription();
/// The current context rasterises on the CPU (llvmpipe, softpipe, SwiftShader).
bool SoftwareRenderer();

}  // namespace engine::gl
