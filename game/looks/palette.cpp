/*
 * Takes two linear colours into CIELAB and measures their distance there, and works out how a
 * see-through colour shows over an opaque one.
 */
#include "game/looks/palette.h"

#include <cmath>

namespace game::palette {

namespace {

// Linear RGB (sRGB primaries, D65 white) to CIELAB.
engine::Vec3 Lab(engine::Vec3 c) {
  // Dividing by the white point brings white, (1, 1, 1), out at about L 100, a 0, b 0.
  const float x = (0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b) / 0.95047f;
  const float y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  const float z = (0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

}  // namespace

float Difference(engine::Vec3 a, engine::Vec3 b) { return glm::length(Lab(a) - Lab(b)); }

engine::Vec3 Over(engine::Vec4 top, engine::Vec3 under) {
  return engine::Vec3(top) * top.a + under * (1.0f - top.a);
}

}  // namespace game::palette
