#pragma once
// A participant's name plate, kept turned like the main camera so that its name reads the right
// way round, left to right and upright, wherever it is on the screen. It alone turns the plate:
// the character scripts leave it to it (and leaves it when nothing draws). Its size and opacity on
// the screen are the level's NamePlateBoard's to choose.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/camera/plate_layout.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace game {

class NamePlateScript : public engine::Component {
 public:
  /// The main camera's object: the level's main camera follower, taken on the first frame (the
  /// template's camera stays when the level has none).
  engine::Handle<engine::Object> MainCam;
  /// The player's own plate: laid out before every other.
  bool First = false;

  /// Every enabled plate, of every scene.
  static const std::vector<NamePlateScript*>& Live();
  /// The name's label (the first text below the plate), null without one.
  engine::TextMesh* Label() const;
  /// Draws the plate at `look.scale` and fades it towards `look.alpha` by at most `step`; hidden
  /// plates draw nothing, bars included.
  void Show(const PlateLook& look, float step);
  /// Current opacity, 0..1.
  float Alpha() const { return alpha_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// After the cameras have moved this frame.
  void LateUpdate() override;

 private:
  float alpha_ = 1;
  float labelAlpha_ = -1;  // the label's own opacity, taken on the first Show
};

}  // namespace game
