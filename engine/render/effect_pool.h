#pragma once
// Short-lived effects: a fixed pool of particles (sparks, balls, shards, ground rings) and floating
// labels, emitted in bursts and drawn instanced with the rest of the frame. The pool is sized once;
// emitting, ageing and drawing never allocate.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace engine {

/// The shape of a particle and how it is turned.
enum class EffectShape : std::uint8_t {
  Spark,  ///< a square turned 45° towards the camera, spinning in its plane
  Ball,   ///< a sphere
  Shard,  ///< a tumbling cube
  Ring,   ///< a flat ring on the ground, growing outwards
};
inline constexpr int kEffectShapes = 4;

/// One burst of `count` particles from `origin`. Each starts in a random direction at `speed`
/// (varied by ± `jitter` of itself) plus `rise` upwards, falls with `gravity` (negative: down), is
/// slowed by `drag` per second, and grows or shrinks from `size` to `endSize` over its `life`.
struct EffectBurst {
  EffectShape shape = EffectShape::Spark;
  int count = 12;
  Vec3 origin{0.0f};
  Vec4 color{1.0f};
  float speed = 3.0f, jitter = 0.4f, rise = 1.5f, gravity = -6.0f, drag = 1.5f;
  float life = 0.7f;
  float size = 0.25f, endSize = 0.0f;
  /// Particles start this far from `origin` at random (a puff, not a point).
  float radius = 0.0f;
  /// Only horizontal directions (a ring of sparks, dust along the ground).
  bool flat = false;
  /// Blended, fading out over its life; otherwise drawn solid (it only shrinks).
  bool fade = true;
};

/// Draws the particles and labels emitted into it. Put one on an object of a scene (its position does
/// not matter) and emit into it from events; it ages them in its own Update with the frame's time.
/// Drawn unlit: an effect reads the same in sun and shade.
class EffectPool : public Renderer {
 public:
  /// Room for `particles` particles and `labels` labels at once; when full, the oldest gives way.
  explicit EffectPool(int particles = 512, int labels = 8);

  void Emit(const EffectBurst& burst);
  /// A label that rises by `rise` units over `life` seconds and fades out in its last half, facing
  /// the camera, in the bold weight; `height` is its line height. Printable ASCII only, up to 15 characters
  /// (the rest cut).
  void EmitLabel(std::string_view text, Vec3 position, Vec4 color, float height = 0.8f, float life = 1.2f,
                 float rise = 1.5f);
  /// Ages everything by `seconds` (Update calls this with the frame's time).
  void Advance(float seconds);

  int LiveParticles() const { return static_cast<int>(particles_.size()); }
  int LiveLabels() const { return static_cast<int>(labels_.size()); }
  int Capacity() const { return capacity_; }

  struct Particle {
    Vec3 position, velocity;
    Vec4 color;
    float age, life, size, endSize, gravity, drag, spin;
    EffectShape shape;
    bool fade;
  };
  struct Label {
    std::array<char, 16> text;  // NUL-terminated
    Vec3 position;
    Vec4 color;
    float age, life, height, rise;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  const std::vector<Label>& Labels() const { return labels_; }
  /// Size and opacity of a particle now (its colour's alpha scaled).
  static float SizeOf(const Particle& p);
  static float AlphaOf(const Particle& p);
  static Vec3 LabelPosition(const Label& l);
  static float LabelAlpha(const Label& l);

 protected:
  void Update() override;
  Bounds ComputeBounds() const override;

 private:
  int capacity_, labelCapacity_;
  std::vector<Particle> particles_;  // reserved at construction, unordered
  std::vector<Label> labels_;
  // The pool's own generator: effects never move the game's shared random sequence.
  RandomStream random_{0x5eedeffec7ULL};
};

}  // namespace engine
