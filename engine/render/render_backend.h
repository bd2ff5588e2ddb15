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
  /// x: the material's Surface, y: rim strength, z: 1 when see-through, w: panel corner radius.
  Vec4 surface{0.0f};
};

/// `count` instances of one mesh, starting at `first` in FrameDraw::instances. In a pass's
/// transparent list a batch without a mesh is text: `count` vertices from `first` in FrameDraw::text.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  std::uint32_t first = 0, count = 0;
  bool receiveShadow = false;  ///< opaque batches: the sun's shadows may fall on it
  /// Opaque batches: some instance may discard pixels (see-through or rounded panels), so it needs the
  /// shader that can; the others take one that cannot, which lets the depth test run before shading.
  bool cutout = false;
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
  std::vector<DrawBatch> opaque;  ///< depth-tested and written, any order
  DrawBatch shadows;              ///< blob shadows (instances of a unit disc on the ground)
  /// The sun's shadows: casters' meshes already flattened onto the ground (model = projection × model),
  /// drawn once per pixel, only over shadow-receiving surfaces. Empty unless `outdoor`.
  std::vector<DrawBatch> castShadows;
  bool outdoor = false;  ///< sky gradient behind, sun shadows, haze (Camera::outdoor)
  Vec3 cameraPosition{0.0f};
  Mat4 inverseViewProjection{1.0f};
  std::vector<DrawBatch> transparent;          ///< back to front, blended, no depth writes; text too
  std::uint32_t textFirst = 0, textCount = 0;  ///< all the pass's vertices in FrameDraw::text (6 a glyph)
};

struct FrameDraw {
  Vec2 screenSize{0.0f};
  Vec3 lightDirection{0, -1, 0};  ///< direction the light travels, unit
  Vec3 lightColor{1.0f};
  Vec3 ambient{0.5f};
  Vec3 skyZenith{0.3f, 0.55f, 0.9f};     ///< sky straight up
  Vec3 skyHorizon{0.8f, 0.88f, 0.95f};   ///< sky at the horizon, and the haze colour
  Vec3 groundBounce{0.4f, 0.42f, 0.3f};  ///< ambient from below (faces turned down)
  float hazeStart = 60, hazeEnd = 220;   ///< distance from the camera where haze begins and is full
  Vec4 shadowColor{0.05f, 0.08f, 0.15f, 0.35f};
  float time = 0;                  ///< seconds drawn so far: water and other moving surfaces
  Vec4 focus{0.0f};                ///< xyz: what see-through surfaces keep visible; w = 1 when there is one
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
