#pragma once
// Surface look of a renderer: a flat colour lit by the scene's one directional light.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

/// How the shader varies a surface's flat colour (all of it computed from the world position, so a
/// surface needs no texture and any size of it looks the same).
enum class Surface : std::uint8_t {
  Plain,   ///< the flat colour, lit
  Ground,  ///< quiet variation: tiles a cell (2 units) wide and slow lighter and darker patches
  Wall,    ///< lighter top, lit bevels along a box's edges, darker near the ground
  Water,   ///< moving ripples and glints
  Panel,   ///< a box with rounded corners in its XY plane (`cornerRadius`), lit top edge: menus
};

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
  Surface surface = Surface::Plain;
  /// Panels: the corners' radius in world units (cut from the box's XY outline).
  float cornerRadius = 0.0f;
  /// Brightens the silhouette's edge (0 = none, 1 = strong): figures read against the floor.
  float rim = 0.0f;
  /// Casts the sun's shadow on the ground (a flattened copy of the mesh), where the ground receives it.
  bool castShadow = false;
  /// Shows the sun's shadows cast on it (only surfaces near y = 0: the floor and its surroundings).
  bool receiveShadow = false;
  /// Thinned out where it stands between the camera and the focus (MeshRenderer::seeThroughFocus),
  /// so the focus is never hidden: walls and scenery.
  bool seeThrough = false;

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
