/*
 * Builds triangle meshes on the CPU, among them a set of stock shapes. A shape function fills a
 * Builder with vertices and triangles, and Done passes both lists to Mesh::Create, whose
 * constructor drops bad triangles, turns the others to face along their normals and measures the
 * bounds. Shape code must therefore get its normals right but may list corners in either
 * direction. Each shape sits in a function-local static, so the first call builds it and later
 * calls share the same mesh.
 */
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {
// Counting starts at 1, so no mesh gets id 0; being atomic, it also hands different ids to meshes
// created on different threads.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

// Vertices are kept whole, even those no triangle uses, so positions in the list stay valid; the
// indices are filtered into a new list.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : id_(g_nextMeshId.fetch_add(1)), vertices_(std::move(vertices)) {
  const auto n = static_cast<std::uint32_t>(vertices_.size());
  indices_.reserve(indices.size());
  // Testing t + 2 rather than size() - 2 avoids unsigned wrap-around on an empty list. An
  // incomplete last triple is ignored: 7 indices give two triangles.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // One bad index drops the whole triangle, and must do so before the vertex reads below.
    if (a >= n || b >= n || c >= n) continue;
    const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    const Vec3 want = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // For (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with three normals of (0,0,-1)
    // the dot product is -3, so b and c swap. A zero-area triangle gives 0 and is kept as it came.
    if (glm::dot(face, want) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box of an
  // off-centre mesh. With no vertices the bounds keep their default.
  if (!vertices_.empty()) {
    Vec3 lo = vertices_[0].position, hi = lo;
    for (const Vertex& v : vertices_) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
}

std::shared_ptr<const Mesh> Mesh::Create(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  // make_shared calls the constructor from outside the class, which is why that constructor has to
  // be public.
  return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
}

namespace {

// Add never merges vertices: a corner shared by two faces is stored once per face, each copy with
// its own normal, which is what makes edges look hard.
struct Builder {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;
  std::uint32_t Add(Vec3 p, Vec3 n) {
    v.push_back({p, n});
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // The corners must follow one another round the outline, since the split runs along a-c.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat face from a convex polygon outline (fan), all vertices with the face normal.
  void Face(const std::vector<Vec3>& outline, Vec3 n) {
    const auto base = static_cast<std::uint32_t>(v.size());
    for (const Vec3& p : outline) Add(p, n);
    // Four points give (0,1,2) and (0,2,3) relative to base; fewer than three give no triangle. A
    // concave outline would be filled wrongly.
    for (std::uint32_t k = 1; k + 1 < outline.size(); ++k) Tri(base, base + k, base + k + 1);
  }
  // Moves the lists out, so a Builder serves for one mesh.
  std::shared_ptr<const Mesh> Done() { return Mesh::Create(std::move(v), std::move(i)); }
};

constexpr int kSegments = 24;  // around Y
constexpr int kRings = 12;     // pole to pole (sphere), per hemisphere half of it (capsule)

// Rings of a sphere-like surface: latitude rows from the top (phi = 0) to the bottom (phi = pi), each
// row centred at `yOffset(phi)` so a capsule can split its sphere at the equator.
template <class Offset>
std::shared_ptr<const Mesh> Revolved(float radius, int rings, Offset yOffset) {
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's position, giving kSegments + 1 vertices a row, so
    // the quads below need no wrap-around at the seam.
    for (int s = 0; s <= kSegments; ++s) {
      const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(kSegments);
      const Vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      b.Add(n * radius + Vec3(0, yOffset(r), 0), n);
    }
  }
  const int row = kSegments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * row + s);
      // In the first and last bands one triangle of each quad collapses at the pole. These corners
      // wind inwards as listed, and the Mesh constructor turns them.
      b.Quad(a, a + 1, a + 1 + row, a + row);
    }
  return b.Done();
}

}  // namespace

std::shared_ptr<const Mesh> Meshes::Box() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {-1.0f, 1.0f}) {
        Vec3 n(0.0f);
        n[axis] = sign;
        // The two axes that span the face, in cyclic order. For axis = 1 they are z and x, so the
        // corner (1, -1) on the upper face is (-0.5, 0.5, 0.5).
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        std::vector<Vec3> outline;
        for (auto [du, dw] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
          Vec3 p(0.0f);
          p[axis] = sign * h;
          p[u] = static_cast<float>(du) * h;
          p[w] = static_cast<float>(dw) * h;
          outline.push_back(p);
        }
        b.Face(outline, n);
      }
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Sphere() {
  static const std::shared_ptr<const Mesh> mesh = Revolved(0.5f, kRings, [](int) { return 0.0f; });
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Capsule() {
  // Sphere of radius 0.5 cut at the equator; the upper half moves up 0.5 and the lower half down 0.5.
  // The equator row is emitted twice (once per half) so the side band joins them.
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    // kRings must stay even, so that row `half` lies exactly on the equator: 6 of 12 is phi = pi /
    // 2.
    const int half = kRings / 2;
    const int row = kSegments + 1;
    int rowsEmitted = 0;
    for (int r = 0; r <= kRings + 1; ++r) {
      // Rows 6 and 7 both get latitude 6, one at y = 0.5 and one at -0.5; row 13 gets latitude 12,
      // the bottom pole at y = -1.
      const int latitude = r <= half ? r : r - 1;
      const float phi = glm::pi<float>() * static_cast<float>(latitude) / static_cast<float>(kRings);
      const float y = r <= half ? 0.5f : -0.5f;
      for (int s = 0; s <= kSegments; ++s) {
        const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(kSegments);
        const Vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
        b.Add(n * 0.5f + Vec3(0, y, 0), n);
      }
      ++rowsEmitted;
    }
    for (int r = 0; r + 1 < rowsEmitted; ++r)
      for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint32_t>(r * row + s);
        b.Quad(a, a + 1, a + 1 + row, a + row);
      }
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Cylinder() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s < kSegments; ++s) {
      const float t0 = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      const float t1 = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
      const Vec3 n0(std::sin(t0), 0, std::cos(t0)), n1(std::sin(t1), 0, std::cos(t1));
      // Normals point straight out from the axis, so neighbouring strips agree at their shared
      // edge and shade as one round side. The caps add their own vertices to get flat normals.
      const auto a = b.Add(n0 * r + Vec3(0, h, 0), n0), c = b.Add(n1 * r + Vec3(0, h, 0), n1);
      const auto d = b.Add(n1 * r - Vec3(0, h, 0), n1), e = b.Add(n0 * r - Vec3(0, h, 0), n0);
      b.Quad(a, c, d, e);
    }
    for (float sign : {1.0f, -1.0f}) {
      std::vector<Vec3> outline;
      for (int s = 0; s < kSegments; ++s) {
        const float t = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        outline.emplace_back(std::sin(t) * r, sign * h, std::cos(t) * r);
      }
      b.Face(outline, Vec3(0, sign, 0));
    }
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Quad() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    // Listed anticlockwise as seen from +Z, so the constructor flips both triangles to match the
    // -Z normal.
    b.Face({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, Vec3(0, 0, -1));
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Ring() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    const float outer = 0.5f, inner = 0.35f;
    const Vec3 up(0, 1, 0);
    for (int s = 0; s < kSegments; ++s) {
      const float t0 = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      const float t1 = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
      const Vec3 d0(std::sin(t0), 0, std::cos(t0)), d1(std::sin(t1), 0, std::cos(t1));
      // C++ does not fix the order in which these Add calls run, but each returns the index of its
      // own corner, so the quad is right whatever the order.
      b.Quad(b.Add(d0 * outer, up), b.Add(d1 * outer, up), b.Add(d1 * inner, up), b.Add(d0 * inner, up));
    }
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Arrow() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    // Outline in XZ, counter-clockwise seen from above; the head and the shaft are separate convex faces.
    const std::vector<Vec2> head{{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.0f, 0.5f}};
    const std::vector<Vec2> shaft{{-0.12f, -0.5f}, {0.12f, -0.5f}, {0.12f, 0.0f}, {-0.12f, 0.0f}};
    const float t = 0.05f;
    for (const auto* poly : {&head, &shaft}) {
      for (float sign : {1.0f, -1.0f}) {
        std::vector<Vec3> face;
        for (Vec2 p : *poly) face.emplace_back(p.x, sign * t, p.y);
        b.Face(face, Vec3(0, sign, 0));
      }
      for (size_t k = 0; k < poly->size(); ++k) {
        const Vec2 p0 = (*poly)[k], p1 = (*poly)[(k + 1) % poly->size()];
        const Vec2 edge = p1 - p0;
        // Points out of the outline only for the direction in which both lists run: the head's
        // first edge (0.6, 0) gives (0, 0, -1), its back. Reversing a list would turn its sides
        // inwards, and the constructor would follow the wrong normal.
        const Vec3 n = glm::normalize(Vec3(edge.y, 0, -edge.x));
        b.Face({{p0.x, t, p0.y}, {p1.x, t, p1.y}, {p1.x, -t, p1.y}, {p0.x, -t, p0.y}}, n);
      }
    }
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Cone() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    Builder b;
    constexpr int kSides = 7;  // few, flat sides: the low-poly look
    const Vec3 tip(0, 1, 0);
    std::vector<Vec3> base;
    for (int s = 0; s < kSides; ++s) {
      const float t = glm::two_pi<float>() * static_cast<float>(s) / kSides;
      base.emplace_back(std::sin(t) * 0.5f, 0.0f, std::cos(t) * 0.5f);
    }
    for (int s = 0; s < kSides; ++s) {
      const Vec3 a = base[s], c = base[(s + 1) % kSides];
      Vec3 n = glm::normalize(glm::cross(c - a, tip - a));
      // The axis passes through the origin and a and c lie at y = 0, so a + c points horizontally
      // away from it through the middle of the side.
      if (glm::dot(n, a + c) < 0) n = -n;  // outwards
      b.Face({a, c, tip}, n);
    }
    b.Face(base, Vec3(0, -1, 0));
    return b.Done();
  }();
  return mesh;
}

std::shared_ptr<const Mesh> Meshes::Boulder() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    // A coarse ball with one flat normal per facet, its vertices pushed in and out by a fixed pattern.
    Builder b;
    constexpr int kAround = 7, kUp = 4;
    auto point = [](int around, int up) {
      const float phi = glm::pi<float>() * static_cast<float>(up) / kUp;
      // Odd rows are turned by 0.4 rad, a little under half of the 0.898 rad between points, so
      // the facets' edges zigzag from row to row.
      const float theta =
          glm::two_pi<float>() * static_cast<float>(around % kAround) / kAround + (up % 2 ? 0.4f : 0.0f);
      const float bump = 0.88f + 0.12f * static_cast<float>((around * 5 + up * 3) % 4) / 3.0f;
      const float r = up == 0 || up == kUp ? 0.5f : 0.5f * bump;
      return Vec3(std::sin(phi) * std::sin(theta) * r, std::cos(phi) * 0.5f,
                  std::sin(phi) * std::cos(theta) * r);
    };
    for (int up = 0; up < kUp; ++up)
      for (int a = 0; a < kAround; ++a) {
        const Vec3 p00 = point(a, up), p10 = point(a + 1, up), p01 = point(a, up + 1),
                   p11 = point(a + 1, up + 1);
        for (const auto& tri : {std::array<Vec3, 3>{p00, p01, p11}, std::array<Vec3, 3>{p00, p11, p10}}) {
          Vec3 n = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
          // Must come before normalize, which would give NaN for a zero vector.
          if (glm::length(n) < 1e-6f) continue;  // the pole's collapsed triangles
          n = glm::normalize(n);
          // The ball is centred on the origin, so the sum of the corners points outwards.
          if (glm::dot(n, tri[0] + tri[1] + tri[2]) < 0) n = -n;
          b.Face({tri[0], tri[1], tri[2]}, n);
        }
      }
    return b.Done();
  }();
  return mesh;
}

}  // namespace engine
