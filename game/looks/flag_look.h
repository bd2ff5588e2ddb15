#pragma once
// A flag on its pole: a cloth in two folds that wave out of step, leant back so its face shows to
// the follow camera, which looks steeply down from the +Z side (an upright cloth reads as a bare line
// from there).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Object;
struct Material;
}  // namespace engine

namespace game {

/// Sways its object about its local Y axis (a fold of a banner on its hinge), a little out of step
/// with other flags; `Lag` puts an outer fold behind the inner one, so the cloth ripples.
class FlagWave : public engine::Component {
 public:
  float Lag = 0;        ///< radians behind the flag's own phase
  float Swing = 0.35f;  ///< largest turn either way, radians

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Quat rest_{1, 0, 0, 0};
  float phase_ = 0;
};

/// Holds a banner's hinge at one world turn whichever way its pole turns: the wind blows one way
/// for every flag, and a carried flag keeps its face to the camera while its carrier turns.
class WindLean : public engine::Component {
 public:
  engine::Quat Lean{1, 0, 0, 0};

 protected:
  void LateUpdate() override;
};

/// A waving banner in `cloth` hung from `top` on `pole` (its child), with a knob on the pole's top.
void AddWavingBanner(engine::Object& pole, engine::Vec3 top, const std::shared_ptr<engine::Material>& cloth);

/// The white of flag poles, so the banner's colour stands out against its own pole.
std::shared_ptr<engine::Material> FlagPoleLook();

}  // namespace game
