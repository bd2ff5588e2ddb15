#include "game/camera/hud_layout.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace game {

namespace {

constexpr float kFingerMillimetres = 9.0f;
constexpr float kFingerLeastPixels = 48.0f;
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kMarginOfHeight = 0.02f;  // SetPosition6's default margin, 2 % of the height
constexpr float kMiniMapOfShortSide = 0.32f;
constexpr float kFrameOfUnit = 0.05f;  // frame bar thickness against the HUD unit
constexpr float kLeastFramePixels = 3.0f;
constexpr float kCentreDesignWidth = 12.0f;  // the widest centre panel and its margins, design units

SelectedPosition6 AnchorOf(HudSlot slot) {
  switch (slot) {
    case HudSlot::TopLeft:
      return SelectedPosition6::TopLeft;
    case HudSlot::TopMiddle:
      return SelectedPosition6::TopMiddle;
    case HudSlot::TopRight:
      return SelectedPosition6::TopRight;
    case HudSlot::BottomLeft:
      return SelectedPosition6::BottomLeft;
    case HudSlot::BottomRight:
      return SelectedPosition6::BottomRight;
    case HudSlot::Centre:
      break;
  }
  return SelectedPosition6::InTheMiddle;
}

}  // namespace

float FingerPixels(float pixelsPerInch) {
  const float byDensity = pixelsPerInch > 0 ? kFingerMillimetres / kMillimetresPerInch * pixelsPerInch : 0.0f;
  return std::max(kFingerLeastPixels, byDensity);
}

HudMetrics MeasureHud(engine::Vec2 screen, float pixelsPerInch) {
  HudMetrics m;
  const float shortSide = std::min(screen.x, screen.y);
  // The HUD was made for a landscape screen, 10 units high: on a portrait one its width is what
  // limits it.
  m.scale = screen.y > 0 ? shortSide / screen.y : 1.0f;
  m.unit = shortSide / 10.0f;
  m.finger = FingerPixels(pixelsPerInch);
  m.margin = kMarginOfHeight * screen.y;
  m.miniMap = kMiniMapOfShortSide * shortSide;
  // Panels in the centre were made up to kCentreDesignWidth units wide.
  const float unitsAcross = screen.y > 0 ? screen.x / screen.y * 10.0f : kCentreDesignWidth;
  m.centreScale = std::min(1.0f, unitsAcross / kCentreDesignWidth);
  return m;
}

ScreenBox MiniMapBox(engine::Vec2 screen, const HudMetrics& m) {
  return {{screen.x - m.margin - m.miniMap, screen.y - m.margin - m.miniMap},
          {screen.x - m.margin, screen.y - m.margin}};
}

void HudLayout::Add(engine::Object& element, HudSlot slot, int level, bool button) {
  Item item{element, nullptr, slot, level, button};
  if (slot != HudSlot::Centre) {
    auto& anchor = element.AddComponent<SetPosition6>();
    anchor.ControlsCam = ControlsCam;
    anchor.SelectPosition6 = AnchorOf(slot);
    item.anchor = anchor;
  }
  items_.push_back(item);
}

void HudLayout::Start() {
  screen_ = engine::RenderSystem::Find(GetScene().GetEngine());
  // Before the elements' own listeners (they registered when enabled, and re-register behind this
  // one): the sizes and margins are set before anyone anchors.
  if (screen_) listener_ = screen_->AddScreenListener([this] { Layout(); });
  Layout();
}

void HudLayout::LateUpdate() {
  if (!unmeasured_) return;
  // Only an element that is shown now can have gained a size; the cheap test comes first.
  for (const Item& item : items_) {
    const engine::Object* o = item.object.Get();
    if (!item.measured && item.anchor && o && o->ActiveInHierarchy() &&
        item.anchor->OnScreen().Size().y > 0) {
      Layout();
      return;
    }
  }
}

void HudLayout::OnDestroy() {
  if (screen_ && listener_) screen_->RemoveScreenListener(listener_);
  listener_ = 0;
}

void HudLayout::Layout() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  const engine::Vec2 screen = cam->ScreenSize();
  metrics_ = MeasureHud(screen, screen_ ? screen_->ScreenDensity() : 0.0f);
  const HudMetrics& m = metrics_;
  if (!designTaken_) {
    for (Item& item : items_)
      if (engine::Object* o = item.object.Get()) {
        item.designScale = o->GetTransform().LocalScale();
        item.designPosition = o->GetTransform().LocalPosition();
      }
    designTaken_ = true;
  }

  // Sizes first: every element at the screen's scale, a button grown to the finger size.
  for (Item& item : items_) {
    engine::Object* o = item.object.Get();
    if (!o) continue;
    engine::Transform& t = o->GetTransform();
    if (item.slot == HudSlot::Centre) {
      t.SetLocalScale(item.designScale * m.centreScale);
      t.SetLocalPosition(item.designPosition * m.centreScale);
      continue;
    }
    t.SetLocalScale(item.designScale * m.scale);
    if (!item.button || !item.anchor) continue;
    const engine::Vec2 size = item.anchor->OnScreen().Size();
    const float least = std::min(size.x, size.y);
    if (least > 0 && least < m.finger) t.SetLocalScale(t.LocalScale() * (m.finger / least));
  }

  // Then the stacks: each level starts past the levels nearer its corner, a margin apart.
  std::map<std::pair<HudSlot, int>, float> heights;
  unmeasured_ = false;
  for (Item& item : items_)
    if (item.anchor) {
      const float size = item.anchor->OnScreen().Size().y;
      item.measured = size > 0;
      if (!item.measured) unmeasured_ = true;
      float& h = heights[{item.slot, item.level}];
      h = std::max(h, size);
    }
  for (Item& item : items_) {
    SetPosition6* anchor = item.anchor.Get();
    if (!anchor) continue;
    float offset = m.margin;
    if (item.slot == HudSlot::TopRight) offset += m.miniMap + m.margin;  // under the mini-map
    for (const auto& [key, h] : heights)
      if (key.first == item.slot && key.second < item.level) offset += h + m.margin;
    anchor->XAxisDist = m.margin / screen.y * 100.0f;
    anchor->YAxisDist = offset / screen.y * 100.0f;
    anchor->Anchor();
  }
  PlaceMiniMap(screen);
}

void HudLayout::ShownBoxes(std::vector<ScreenBox>& out) const {
  out.clear();
  for (const Item& item : items_) {
    const engine::Object* o = item.object.Get();
    const SetPosition6* anchor = item.anchor.Get();
    if (!o || !anchor || !o->ActiveInHierarchy()) continue;
    const ScreenBox box = anchor->OnScreen();
    if (box.Size().x > 0 && box.Size().y > 0) out.push_back(box);
  }
  if (const engine::Camera* mini = MiniMapCam.Get(); mini && mini->GetObject().ActiveInHierarchy())
    out.push_back(MiniMapBox(mini->ScreenSize(), metrics_));
}

void HudLayout::PlaceMiniMap(engine::Vec2 screen) {
  const ScreenBox box = MiniMapBox(screen, metrics_);
  if (engine::Camera* mini = MiniMapCam.Get())
    mini->SetViewport({box.min.x / screen.x, box.min.y / screen.y, metrics_.miniMap / screen.x,
                       metrics_.miniMap / screen.y});
  const engine::Camera* cam = ControlsCam.Get();
  engine::Object* frame = MiniMapFrame.Get();
  if (!cam || !frame) return;
  // The bars lie over the map's edge, half in and half out, so no gap shows at any size.
  const float thick = std::max(kLeastFramePixels, kFrameOfUnit * metrics_.unit);
  const float depth = cam->WorldToScreenPoint(frame->GetTransform().Position()).z;
  const engine::Vec2 c = box.Centre(), s = box.Size();
  const struct {
    engine::Vec2 centre, size;
  } bars[4] = {{{c.x, box.max.y}, {s.x + thick, thick}},
               {{c.x, box.min.y}, {s.x + thick, thick}},
               {{box.min.x, c.y}, {thick, s.y + thick}},
               {{box.max.x, c.y}, {thick, s.y + thick}}};
  const float worldPerPixel = 2.0f * cam->lens.orthographicSize / screen.y;
  for (int i = 0; i < 4 && i < frame->GetTransform().ChildCount(); ++i) {
    engine::Object* bar = frame->ChildAt(i);
    if (!bar) continue;
    engine::Transform& t = bar->GetTransform();
    t.SetPosition(cam->ScreenToWorldPoint({bars[i].centre.x, bars[i].centre.y, depth}));
    t.SetLocalScale({bars[i].size.x * worldPerPixel, bars[i].size.y * worldPerPixel, 0.02f});
  }
}

}  // namespace game
