#pragma once
// The main menu's backdrop plays its chase for a while after the menu opens or after any input, then
// its figures slow to a stand and everything on it is held (poses, the water's motion), so a menu
// left alone shows a still picture and draws nothing; any touch, key, wheel or controller sets the
// figures going again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class CirclingFigure;

class BackdropRest : public engine::Component {
 public:
  float PlayFor = 12.0f;  ///< seconds of chase after the menu opens or the last input
  float EaseFor = 1.2f;   ///< seconds to slow from full speed to a stand, and to get back up
  struct Figure {
    engine::Handle<CirclingFigure> circling;
    engine::Handle<engine::Animator> animator;
  };
  std::vector<Figure> Figures;

  /// Everything stands still: the figures' poses and the water are held.
  bool Resting() const { return resting_; }

 private:
  void Update() override;
  void OnDisable() override;
  void Hold(bool hold);
  bool AllStanding() const;

  float quiet_ = 0;  // seconds since the last input
  float pace_ = 1;   // share of full speed the figures run at
  bool resting_ = false;
};

}  // namespace game
