#pragma once
// Triangle meshes kept on the CPU; the GL backend uploads each one once and shares it between objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

/// Immutable after creation; share it with std::shared_ptr<const Mesh> (renderers keep it alive).
class Mesh {
 public:
  /// Triangles are index triples; each is turned, if needed, so that its front faces along its
  /// vertices' normals (outward for closed shapes). Indices past the vertex list are dropped.
  static std::shared_ptr<const Mesh> Create(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  /// Process-unique, never reused: the backend's cache key.
  std::uint64_t Id() const { return id_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  /// Box around every vertex, in the mesh's own space.
  const Bounds& LocalBounds() const { return bounds_; }

  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);  // use Create

 private:
  std::uint64_t id_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
};

/// The procedural shapes, each created once per process. Sizes follow the common game-engine
/// primitives so that scale reads as size in units.
struct Meshes {
  /// Cube of side 1 centred on the origin.
  static std::shared_ptr<const Mesh> Box();
  /// Sphere of diameter 1.
  static std::shared_ptr<const Mesh> Sphere();
  /// Capsule along Y: diameter 1, total height 2 (hemispheres included), centred.
  static std::shared_ptr<const Mesh> Capsule();
  /// Cylinder along Y: diameter 1, height 2, capped, centred.
  static std::shared_ptr<const Mesh> Cylinder();
  /// Square of side 1 in the XY plane, front facing −Z (seen by a camera looking along +Z).
  static std::shared_ptr<const Mesh> Quad();
  /// Flat ring in the XZ plane facing +Y: outer diameter 1, inner diameter 0.7 (a ground marker).
  static std::shared_ptr<const Mesh> Ring();
  /// Cone along Y with seven flat sides: base 1 across at y = 0, tip at y = 1 (pines, hills).
  static std::shared_ptr<const Mesh> Cone();
  /// A coarse faceted ball about 1 across, centred (rocks, bushes).
  static std::shared_ptr<const Mesh> Boulder();
  /// Flat arrow 1 long along +Z (tip at z = +0.5), 0.6 wide, 0.1 thick, centred: for mini-map pointers.
  static std::shared_ptr<const Mesh> Arrow();
};

}  // namespace engine
