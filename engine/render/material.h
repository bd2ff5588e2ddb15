#pragma once
// Surface look of a renderer: a flat colour lit by the scene's one directional light.
#include <memory>

#include "engine/core/math.h"

namespace engine {

/// Shared between renderers through std::shared_ptr: changing a shared material changes every renderer
/// that uses it (use MeshRenderer::UniqueMaterial for a per-object change).
struct Material {
  /// Base colour, linear 0..1; alpha is used only when `transparent` is set.
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Blended over what is behind it, drawn after opaque things, back to front; no depth writes.
  bool transparent = false;
  /// Added to the lit colour, unaffected by light: markers and effects that must read from afar.
  Vec3 emission{0.0f};
  /// Ignore the light entirely (flat colour + emission): UI and controls.
  bool unlit = false;

  /// An opaque lit material of this colour.
  static std::shared_ptr<Material> Opaque(Vec3 rgb) { return Make({rgb, 1.0f}); }
  /// A transparent material, `rgba.a` the opacity 0..1.
  static std::shared_ptr<Material> Transparent(Vec4 rgba) {
    auto m = Make(rgba);
    m->transparent = true;
    return m;
  }
  /// An opaque material that glows in `rgb` (emission = rgb × strength).
  static std::shared_ptr<Material> Emissive(Vec3 rgb, float strength = 0.6f) {
    auto m = Make({rgb, 1.0f});
    m->emission = rgb * strength;
    return m;
  }
  /// An unlit (flat) material, optionally transparent when `rgba.a` < 1.
  static std::shared_ptr<Material> Unlit(Vec4 rgba) {
    auto m = Make(rgba);
    m->unlit = true;
    m->transparent = rgba.a < 1.0f;
    return m;
  }

 private:
  static std::shared_ptr<Material> Make(Vec4 rgba) {
    auto m = std::make_shared<Material>();
    m->color = rgba;
    return m;
  }
};

}  // namespace engine
