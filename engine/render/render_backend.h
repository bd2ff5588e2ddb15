#pragma once
// What the RenderSystem hands a drawing backend each frame: camera passes of instanced batches.
// Only backends include this; game code never needs it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"

namespace engine {

/// Per-instance data of a lit or unlit mesh draw.
struct DrawInstance {
  Mat4 model{1.0f};
  Vec4 color{1.0f};
  Vec4 emission{0.0f};  ///< rgb added to the colour; a = 1 for unlit
};

/// `count` instances of one mesh, starting at `first` in FrameDraw::instances. In a pass's
/// transparent list a batch without a mesh is text: `count` vertices from `first` in FrameDraw::text.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  std::uint32_t first = 0, count = 0;
};

struct TextVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

struct CameraPass {
  Rect pixelRect;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Vec4 clearColor{0, 0, 0, 1};
  Mat4 viewProjection{1.0f};
  std::vector<DrawBatch> opaque;               ///< depth-tested and written, any order
  DrawBatch shadows;                           ///< blob shadows (instances of a unit disc on the ground)
  std::vector<DrawBatch> transparent;          ///< back to front, blended, no depth writes; text too
  std::uint32_t textFirst = 0, textCount = 0;  ///< all the pass's vertices in FrameDraw::text (6 a glyph)
};

struct FrameDraw {
  Vec2 screenSize{0.0f};
  Vec3 lightDirection{0, -1, 0};  ///< direction the light travels, unit
  Vec3 lightColor{1.0f};
  Vec3 ambient{0.5f};
  std::vector<CameraPass> passes;  ///< in drawing order
  std::vector<DrawInstance> instances;
  std::vector<TextVertex> text;
  const Font* font = nullptr;
  /// Frames with no camera at all still clear to this.
  Vec4 emptyClearColor{0, 0, 0, 1};
};

/// A drawing backend (the GL one in engine/render/gl). Runs on the thread that owns the context.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws one frame into the current framebuffer; returns the number of draw calls issued.
  virtual int Draw(const FrameDraw& frame) = 0;
};

}  // namespace engine
