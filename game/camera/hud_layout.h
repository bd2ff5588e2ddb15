#pragma once
// The level's heads-up display laid out for the screen it is on: the counters, the timer, the
// player's buttons and the mini-map each take a corner or an edge's middle (anchored by
// SetPosition6), stacked so that none covers another, at a size that fits the screen's short side;
// buttons never shrink below a finger's width at the screen's density. Laid out on the first frame
// and again at once whenever the screen changes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/camera/set_position6.h"

namespace engine {
class Camera;
class RenderSystem;
}  // namespace engine

namespace game {

/// Where an element of the HUD goes.
enum class HudSlot { TopLeft, TopMiddle, TopRight, BottomLeft, BottomRight, Centre };

/// Sizes that follow from the screen, pixels.
struct HudMetrics {
  float scale = 1;        ///< the elements' scale against their design (made for a landscape screen)
  float unit = 72;        ///< a tenth of the screen's short side
  float finger = 48;      ///< the least side of a button
  float margin = 14;      ///< from the screen's edges and between stacked elements
  float miniMap = 230;    ///< side of the square mini-map
  float centreScale = 1;  ///< the centre panels' scale: as `scale`, and never wider than the screen
};

/// The least on-screen size of a button: about 9 mm at `pixelsPerInch` (unknown: 0), and never under
/// 48 pixels.
float FingerPixels(float pixelsPerInch);
HudMetrics MeasureHud(engine::Vec2 screen, float pixelsPerInch);
/// The mini-map's rectangle, pixels: a square in the top-right corner, inside the margin.
ScreenBox MiniMapBox(engine::Vec2 screen, const HudMetrics& m);

class HudLayout : public engine::Component {
 public:
  engine::Handle<engine::Camera> ControlsCam;  ///< the camera that renders the HUD
  engine::Handle<engine::Camera> MiniMapCam;   ///< its viewport is laid out with the rest
  /// Four bars framing the mini-map, drawn by the controls camera (over the map's edge).
  engine::Handle<engine::Object> MiniMapFrame;

  /// Takes `element` into the layout. Elements of one slot stack from the corner (level 0 nearest
  /// the edge); elements with the same level take the same place (only one of them is shown at a
  /// time, like the mode counters). A button keeps at least the finger size. Centre elements are
  /// only scaled, about the HUD's centre. Call while building.
  void Add(engine::Object& element, HudSlot slot, int level = 0, bool button = false);

  /// Lays the HUD out for the current screen (done on its own on the first frame and at each screen
  /// change).
  void Layout();
  const HudMetrics& Metrics() const { return metrics_; }
  /// The boxes the HUD covers on the screen now: every shown element and the mini-map (`out` is
  /// refilled).
  void ShownBoxes(std::vector<ScreenBox>& out) const;

  struct Item {
    engine::Handle<engine::Object> object;
    engine::Handle<SetPosition6> anchor;  // null for centre elements
    HudSlot slot;
    int level;
    bool button;
    bool measured = false;                                 // had a size on the screen at the last layout
    engine::Vec3 designScale{1.0f}, designPosition{0.0f};  // as built, taken on the first layout
  };
  const std::vector<Item>& Items() const { return items_; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceMiniMap(engine::Vec2 screen);
  std::vector<Item> items_;
  HudMetrics metrics_;
  engine::RenderSystem* screen_ = nullptr;
  std::uint32_t listener_ = 0;
  bool designTaken_ = false;
  // A stacked element measured while it had never been shown (no size yet): the stacks are laid
  // out again once it shows, so nothing under it overlaps it.
  bool unmeasured_ = false;
};

}  // namespace game
