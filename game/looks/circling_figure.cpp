#include "game/looks/circling_figure.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void CirclingFigure::Update() {
  if (Pace <= 0) return;  // standing: the transform stays exactly as it is
  const float dt = engine::Time::DeltaTime() * Pace;
  time_ += dt;
  if (Radius > 0) Angle += Speed * dt / Radius;
  Place();
}

void CirclingFigure::Place() {
  const float r = Radius + Wobble * std::sin(time_ * 0.9f + Angle);
  const engine::Vec3 at = Centre + engine::Vec3{std::sin(Angle) * r, 0, std::cos(Angle) * r};
  engine::Transform& t = GetTransform();
  t.SetPosition(at);
  // Along the circle, anticlockwise seen from above: the tangent of (sin, cos) is (cos, -sin).
  const float heading = std::atan2(std::cos(Angle), -std::sin(Angle));
  t.SetEulerAngles({0, glm::degrees(heading), 0});
}

}  // namespace game
