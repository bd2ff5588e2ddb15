#pragma once
// Engine layers and the collision matrix that decides which layers' colliders meet.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

/// Layer numbers (Object::SetLayer). 0..31; the engine names five, the rest are free for game use.
inline constexpr int kLayerDefault = 0;
/// Seeking volumes: detection volumes that notice Detection volumes but not one another (pairs of
/// seekers would only be tested and reported for nobody to read).
inline constexpr int kLayerSeeker = 7;
/// Detection volumes: the boxes by which characters notice one another.
inline constexpr int kLayerDetection = 8;
/// Characters' body colliders.
inline constexpr int kLayerBody = 9;
/// The level's walls, floors and tagged volumes (pick-ups, hazards, areas, boundaries).
inline constexpr int kLayerLevel = 10;
inline constexpr int kLayerCount = 32;

/// Mask bit of one layer (ray casts and camera culling test `mask & LayerBit(layer)`).
constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// Name of an engine layer ("Default", "Detection", "Body", "Level"), or "" for an unnamed one.
std::string_view LayerName(int layer);
/// Layer of an engine layer name, or -1.
int LayerFromName(std::string_view name);

/// Which pairs of layers meet (symmetric). Colliders on layers that do not meet never touch, push
/// or report trigger events; ray casts ignore the matrix and use their own mask.
class CollisionMatrix {
 public:
  /// Every pair meets.
  CollisionMatrix() { rows_.fill(kAllLayers); }
  /// The engine's default: Detection meets only Detection and Seeker, Seeker only Detection; every
  /// other layer meets every layer but those two (so Body meets Body and Level).
  static CollisionMatrix Defaults();

  bool Collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
  }
  /// Sets both (a, b) and (b, a). Out-of-range layers are ignored.
  void SetCollides(int a, int b, bool collides);
  /// Layers that `layer` meets, as a mask.
  std::uint32_t Mask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? rows_[static_cast<std::size_t>(layer)] : 0u;
  }
  /// `layer` and every layer it meets, directly or through others in between, as a mask: a group
  /// of layers no body outside it can ever meet.
  std::uint32_t Group(int layer) const;
  friend bool operator==(const CollisionMatrix&, const CollisionMatrix&) = default;

 private:
  std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace engine
