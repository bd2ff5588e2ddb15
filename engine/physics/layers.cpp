/*
 * Translates between layer numbers and names, and edits the collision matrix: one 32-bit row per
 * layer, where bit b of row a says that a meets b.
 */
#include "engine/physics/layers.h"

namespace engine {

namespace {
struct Named {
  int layer;
  std::string_view name;
};
constexpr Named kNames[] = {{kLayerDefault, "Default"},
                            {kLayerSeeker, "Seeker"},
                            {kLayerDetection, "Detection"},
                            {kLayerBody, "Body"},
                            {kLayerLevel, "Level"}};
}  // namespace

std::string_view LayerName(int layer) {
  for (const Named& n : kNames)
    if (n.layer == layer) return n.name;
  return {};
}

int LayerFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.layer;
  return -1;
}

CollisionMatrix CollisionMatrix::Defaults() {
  CollisionMatrix m;
  // Clears both layers' rows and columns; the two pairs enabled below would be lost if set before
  // this loop.
  for (int layer = 0; layer < kLayerCount; ++layer) {
    m.SetCollides(kLayerDetection, layer, false);
    m.SetCollides(kLayerSeeker, layer, false);
  }
  m.SetCollides(kLayerDetection, kLayerDetection, true);
  m.SetCollides(kLayerSeeker, kLayerDetection, true);
  return m;
}

// Widens the set by its members' rows until a pass adds nothing. With Defaults(), kLayerSeeker
// starts as 0x80 and ends as 0x180; an out-of-range layer gives 0.
std::uint32_t CollisionMatrix::Group(int layer) const {
  std::uint32_t group = LayerBit(layer);
  for (std::uint32_t last = 0; group != last;) {
    last = group;
    for (int l = 0; l < kLayerCount; ++l)
      if (last & LayerBit(l)) group |= Mask(l);
  }
  return group;
}

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  // Both rows change together, so Collides(a, b) equals Collides(b, a).
  auto& ra = rows_[static_cast<std::size_t>(a)];
  auto& rb = rows_[static_cast<std::size_t>(b)];
  if (collides) {
    ra |= 1u << b;
    rb |= 1u << a;
  } else {
    ra &= ~(1u << b);
    rb &= ~(1u << a);
  }
}

}  // namespace engine
