/*
 * Keeps a renderer's world bounds and answers whether a camera sees it. Bounds are recomputed only
 * when the transform's version differs from the stored one, which BoundsChanged resets. Enabling
 * registers with the engine's RenderSystem, whose latest pass result IsVisible reuses when it is
 * current.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"

namespace engine {

Bounds Renderer::GetBounds() const {
  const std::uint64_t version = GetTransform().WorldVersion();
  if (version != boundsVersion_) {
    bounds_ = ComputeBounds();
    boundsVersion_ = version;
  }
  return bounds_;
}

bool Renderer::IsVisible() const {
  if (!queried_ && system_) system_->ListenersChanged();
  queried_ = true;
  if (!system_) return false;
  if (passSeen_ == system_->PassCount()) return cameraMask_ != 0;
  return system_->ComputeCameraMask(*this) != 0;
}

void Renderer::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find(GetScene().GetEngine())) s->Register(*this);
}

void Renderer::OnDisable() {
  if (system_) system_->Unregister(*this);
}

Material& MeshRenderer::UniqueMaterial() {
  // SetMaterial clears the flag, so the first call after a swap copies again.
  if (!materialIsUnique_ || !material_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
    materialIsUnique_ = true;
  }
  return *material_;
}

Bounds MeshRenderer::ComputeBounds() const {
  const Mat4 m = GetTransform().LocalToWorld();
  // Without a mesh the box is a point at the object's position.
  if (!mesh_) return {Vec3(m[3]), Vec3(0.0f)};
  return mesh_->LocalBounds().Transformed(m);
}

}  // namespace engine
