#pragma once
// Runs its object round a circle for ever, facing the way it goes: the figures of the main menu's
// backdrop chase each other this way. Looks only; it touches nothing but its own transform.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CirclingFigure : public engine::Component {
 public:
  engine::Vec3 Centre{0.0f};
  float Radius = 4.0f;  ///< units
  float Speed = 3.0f;   ///< units a second along the circle
  float Angle = 0.0f;   ///< where on the circle it is now, radians
  float Wobble = 0.0f;  ///< units the radius swings in and out
  float Pace = 1.0f;    ///< share of Speed it goes at now (0: stands where it is)

 private:
  void Start() override { Place(); }
  void Update() override;
  void Place();
  float time_ = 0;
};

}  // namespace game
