#pragma once
// Things that draw: the Renderer base (bounds and visibility) and MeshRenderer (a mesh with a material).
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class RenderSystem;

/// Base of every drawable component. While enabled (and its object active) it is registered with the
/// engine's RenderSystem, which sends OnBecameVisible / OnBecameInvisible to its object's components:
/// visible when at least one enabled camera whose culling mask holds the object's layer has the
/// renderer's world bounds inside its view, invisible when no camera has them any more. The same
/// computation runs headless and windowed, once a frame after LateUpdate, for the renderers someone
/// listens to: those whose object has a component with a visibility hook, and those IsVisible has
/// been asked of. The others cost nothing there.
class Renderer : public Component {
 public:
  /// World-space box around what this renderer draws, as of now (kept while neither its world pose
  /// nor what it draws changes).
  Bounds GetBounds() const;
  /// Seen by any camera in the last visibility pass. Right after the renderer was enabled, or the first
  /// time it is asked (before a pass has looked at it), this is worked out on the spot, so a
  /// just-reactivated object on screen reads as visible at once; its OnBecameVisible still comes with
  /// the next pass. From the first question on, every pass looks at this renderer.
  bool IsVisible() const;

 protected:
  enum class Kind { Mesh, Text, Effects };
  explicit Renderer(Kind kind) : kind_(kind) {}
  void OnEnable() override;
  void OnDisable() override;
  /// The world box, computed afresh (GetBounds keeps it).
  virtual Bounds ComputeBounds() const = 0;
  /// Subclasses call this when what they draw changes its extent.
  void BoundsChanged() { boundsVersion_ = kNoBounds; }

 private:
  friend class RenderSystem;
  Kind kind_;
  RenderSystem* system_ = nullptr;  // set while registered
  int slot_ = -1;
  long long passSeen_ = -1;        // visibility pass that last computed `cameraMask_`
  std::uint64_t cameraMask_ = 0;   // bit i: camera i of that pass sees it
  bool notifiedVisible_ = false;   // OnBecameVisible sent and OnBecameInvisible not yet
  bool pendingInvisible_ = false;  // disabled while visible: OnBecameInvisible goes out next pass
  // The visibility state above has been kept by every pass since the renderer was registered (a pass
  // skips a renderer nobody listens to, and takes up its state silently once someone does).
  bool tracked_ = false;
  mutable bool queried_ = false;  // IsVisible has been asked
  // Whether the object's components may hear of visibility, as of Object::HooksChangedCount
  // `hooksSeen_` (kept here: asking the object is a cache miss per renderer every pass).
  mutable bool objectListens_ = false;
  mutable std::uint64_t hooksSeen_ = ~std::uint64_t{0};
  static constexpr std::uint64_t kNoBounds = ~std::uint64_t{0};
  mutable std::uint64_t boundsVersion_ = kNoBounds;  // Transform::WorldVersion of `bounds_`
  mutable Bounds bounds_;
};

/// Draws a (shared) mesh with a (shared) material at its object's transform. Objects with the same
/// mesh are drawn together in one instanced call per camera.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}
  /// Convenience: `obj.AddComponent<MeshRenderer>(Meshes::Capsule(), Material::Opaque({1, 0, 0}))`.
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : Renderer(Kind::Mesh), mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    BoundsChanged();
  }
  /// The (possibly shared) material; a renderer without one draws plain white.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  /// Swaps the material reference (e.g. normal ↔ see-through scenery); the old one is not changed.
  void SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    materialIsUnique_ = false;
  }
  /// A material only this renderer uses: copies the shared one on first call, then returns that copy.
  Material& UniqueMaterial();

  /// Draws a soft dark disc on the ground (y = RenderSettings::groundHeight) under the bounds' centre:
  /// the characters' blob shadow.
  bool castBlobShadow = false;
  /// Materials marked see-through thin out between the camera and this renderer's bounds centre
  /// (the first such renderer drawn in a frame counts): the player is never hidden by a wall.
  bool seeThroughFocus = false;

 protected:
  Bounds ComputeBounds() const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool materialIsUnique_ = false;
};

}  // namespace engine
