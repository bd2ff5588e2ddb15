#pragma once
// A menu panel laid out for the screen it is on, from the screen's short side as the HUD is: the
// panel's parts are declared as rows of items (an item is a column of parts), the rows wrap on a
// narrow screen, and the panel takes the largest scale (up to its design) at which all of it fits
// inside the screen's margins while every button keeps a finger's size at the screen's density and
// every text stays legible. Laid out when the panel is shown and again whenever the screen changes.
// Only placement lives here; how a part looks is its builder's business.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ClipCamera;
class RenderSystem;
}  // namespace engine

namespace game {

/// Text shown to the player is at least this many pixels high.
inline constexpr float kLeastTextPixels = 14.0f;

class PanelLayout : public engine::Component {
 public:
  /// The height of the view the panel is seen in, world units (the controls cameras show 10).
  float ViewHeight = 10.0f;
  /// The panel's backdrop plate: sized to what the panel holds, or to the whole screen.
  engine::Handle<engine::Object> BackdropPlate;
  bool PlateCoversScreen = false;
  /// The most the panel grows past its design on a roomy screen.
  float MostScale = 1.4f;
  /// Keeps clear of the level HUD's corners and top middle (its counters, timer and mini-map): beside
  /// them on a wide screen, below them on a narrow one.
  bool ClearOfHud = false;
  /// A band along the bottom edge kept free, as a fraction of the screen's short side.
  float ClearBottom = 0;
  /// A band along the top edge kept free, as a fraction of the screen's height (a notice kept to the
  /// lower part of any screen).
  float ClearTop = 0;
  /// Parts that must cover the whole screen at any scale (a veil, a touch blocker).
  std::vector<engine::Handle<engine::Object>> ScreenCovers;

  struct Part {
    engine::Handle<engine::Object> object;
    bool button = false;
    engine::Vec2 least{0.0f};  ///< room kept for it however short its text is now, design units
  };
  struct Item {
    std::vector<Part> parts;  ///< stacked top to bottom, centred
  };

  /// Starts a new row; items added after it stand side by side while they fit.
  PanelLayout& Row();
  /// Adds an item of one part (or a column of parts) to the current row. Call while building.
  PanelLayout& Add(engine::Object& part, bool button = false, engine::Vec2 least = engine::Vec2(0.0f));
  PanelLayout& Add(Item item);
  /// `follower` keeps its built offset from `leader` and grows with it (a buy button over a play
  /// button, a message over a button).
  PanelLayout& Pin(engine::Object& follower, engine::Object& leader);
  /// A scrolled list's window: its clip camera follows the window object's place and the panel's scale,
  /// and it takes whatever height the screen has to spare (a tall screen shows more of the list).
  /// `plate` is stretched with it; `content` (the scrolled part's parent) keeps the list's top at the
  /// window's top.
  PanelLayout& Window(engine::ClipCamera& clip, engine::Object& window, engine::Vec2 designSize,
                      engine::Object& plate, engine::Object& content);

  /// Lays the panel out for the current screen (done on its own when shown and at a screen change).
  void Layout();
  /// The panel's world scale against its design at the last layout.
  float Scale() const { return scale_; }
  /// How much taller than designed its (first) list window was laid out, design units; 0 without one.
  float WindowGrowth() const {
    return windows_.empty() ? 0.0f : windows_.front().size.y - windows_.front().designSize.y;
  }
  const std::vector<std::vector<Item>>& Rows() const { return rows_; }

 protected:
  void OnEnable() override;
  void Start() override;  // the parts are all added by then
  void OnDisable() override;

 private:
  struct TextShape {
    engine::Handle<engine::Object> object;
    engine::Vec3 designScale{1.0f};
  };
  static std::vector<TextShape> TextsOf(engine::Object& part);
  static void Grow(engine::Object& part, engine::Vec3 designScale, const std::vector<TextShape>& texts,
                   engine::Vec2 g);
  struct PartState {
    engine::Vec3 designScale{1.0f}, designPosition{0.0f};
    engine::Vec2 boxCentre{0.0f}, boxSize{0.0f};  // relative to the part's origin, design units
    float textHeight = 0;                         // the lowest text line in it, design units (0: none)
    std::vector<TextShape> texts;                 // a button's words, kept undistorted as it grows
  };
  struct Pinned {
    engine::Handle<engine::Object> follower, leader;
    engine::Vec3 designScale{1.0f}, offset{0.0f};
    std::vector<TextShape> texts;
  };
  struct WindowState {
    engine::Handle<engine::ClipCamera> clip;
    engine::Handle<engine::Object> window, plate, content;
    engine::Vec2 designSize, size;
    engine::Vec3 plateDesignScale{1.0f}, contentDesignPosition{0.0f};
  };
  void TakeDesign();
  void Measure();
  PartState* StateOf(const engine::Object* o);
  std::vector<std::vector<Item>> rows_;
  std::vector<std::pair<engine::Handle<engine::Object>, PartState>> states_;
  std::vector<Pinned> pinned_;
  std::vector<WindowState> windows_;
  engine::Vec3 plateDesignScale_{1.0f};
  std::vector<engine::Vec3> coverDesignScales_;
  bool designTaken_ = false;
  float scale_ = 1;
  engine::RenderSystem* screen_ = nullptr;
  std::uint32_t listener_ = 0;
};

}  // namespace game
