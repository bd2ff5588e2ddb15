#pragma once
// Anchors a button or display element of the controls layer to a screen corner, an edge's middle or
// the centre, so the layout fits the screen's size and aspect. It anchors when created and again
// at once whenever the screen changes (a resize or a rotation): an element anchored for the old
// size would sit off screen or over another one.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Renderer;
class RenderSystem;
}  // namespace engine

namespace game {

enum class SelectedPosition6 : std::int32_t {
  TopLeft = 0,
  TopRight = 1,
  BottomLeft = 2,
  BottomRight = 3,
  InTheMiddle = 4,
  BottomMiddle = 5,
  TopMiddle = 6,
  LeftMiddle = 7,
  RightMiddle = 8,
};

/// An element's on-screen box, pixels from the bottom-left corner.
struct ScreenBox {
  engine::Vec2 min{0.0f}, max{0.0f};
  engine::Vec2 Size() const { return max - min; }
  engine::Vec2 Centre() const { return (min + max) * 0.5f; }
  /// Strict: boxes that only touch do not overlap.
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Inside(engine::Vec2 screen) const {
    return min.x >= 0 && min.y >= 0 && max.x <= screen.x && max.y <= screen.y;
  }
};

class SetPosition6 : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;                      ///< the camera that renders the element
  SelectedPosition6 SelectPosition6 = SelectedPosition6::TopLeft;  ///< where to anchor
  float XAxisDist = 2.0f;  ///< horizontal margin, percent of the screen height
  float YAxisDist = 2.0f;  ///< vertical margin, percent of the screen height
  /// The element's renderer, taken at creation: its own, else the first one below it.
  engine::Handle<engine::Renderer> ThisRenderer;

  /// Moves the element to its anchor for the current screen (done on its own when created, when the
  /// screen changes and when it is enabled after a change it missed).
  void Anchor();
  /// Where the centre goes, pixels, for an element whose box is `size` pixels and whose centre is
  /// now at `current`, on a `screen` of W x H pixels.
  static engine::Vec2 AnchorPoint(SelectedPosition6 where, engine::Vec2 size, engine::Vec2 current,
                                  engine::Vec2 screen, float xAxisDist, float yAxisDist);
  /// The renderer's box on the screen now, through ControlsCam (empty without either).
  ScreenBox OnScreen() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeRenderer();
  engine::RenderSystem* screen_ = nullptr;
  std::uint32_t listener_ = 0;
  std::uint64_t anchoredFor_ = ~std::uint64_t{0};  // screen version of the last anchoring
};

}  // namespace game
