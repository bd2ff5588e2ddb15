#include "game/camera/set_position6.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace game {

engine::Vec2 SetPosition6::AnchorPoint(SelectedPosition6 where, engine::Vec2 size, engine::Vec2 current,
                                       engine::Vec2 screen, float xAxisDist, float yAxisDist) {
  const float W = screen.x, H = screen.y;
  // Both margins are taken from the screen height, so they are the same length on either axis.
  const float hx = std::abs(size.x) * 0.5f + xAxisDist / 100.0f * H;
  const float hy = std::abs(size.y) * 0.5f + yAxisDist / 100.0f * H;
  switch (where) {
    case SelectedPosition6::TopLeft:
      return {hx, H - hy};
    case SelectedPosition6::TopRight:
      return {W - hx, H - hy};
    case SelectedPosition6::BottomLeft:
      return {hx, hy};
    case SelectedPosition6::BottomRight:
      return {W - hx, hy};
    case SelectedPosition6::InTheMiddle:
      return {W / 2, H / 2};
    case SelectedPosition6::BottomMiddle:
      return {W / 2, hy};
    case SelectedPosition6::TopMiddle:
      return {W / 2, H - hy};
    case SelectedPosition6::LeftMiddle:
      return {hx, H / 2};
    case SelectedPosition6::RightMiddle:
      return {W - hx, H / 2};
  }
  return current;  // a value outside the enumeration (a bad setting) leaves the element alone
}

ScreenBox SetPosition6::OnScreen() const {
  const engine::Camera* cam = ControlsCam.Get();
  const engine::Renderer* r = ThisRenderer.Get();
  if (!cam || !r) return {};
  const engine::Bounds b = r->GetBounds();
  const engine::Vec3 a = cam->WorldToScreenPoint(b.Min()), c = cam->WorldToScreenPoint(b.Max());
  return {{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}};
}

void SetPosition6::Anchor() {
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  // An element that has never been active has not been created yet (no Awake): a layout may still
  // place it, so it is ready when first shown.
  if (!ThisRenderer) TakeRenderer();
  if (!screen_) screen_ = engine::RenderSystem::Find(GetScene().GetEngine());
  if (screen_) anchoredFor_ = screen_->ScreenVersion();
  const ScreenBox box = OnScreen();
  engine::Transform& t = GetTransform();
  const engine::Vec3 p = cam->WorldToScreenPoint(t.Position());
  const engine::Vec2 at =
      AnchorPoint(SelectPosition6, box.Size(), {p.x, p.y}, cam->ScreenSize(), XAxisDist, YAxisDist);
  t.SetPosition(cam->ScreenToWorldPoint({at.x, at.y, p.z}));
}

void SetPosition6::TakeRenderer() {
  engine::Object& o = GetObject();
  if (engine::Renderer* own = o.GetComponent<engine::Renderer>())
    ThisRenderer = own;
  else if (engine::Renderer* below = o.GetComponentInChildren<engine::Renderer>(true))
    ThisRenderer = below;
}

void SetPosition6::Awake() {
  TakeRenderer();
  screen_ = engine::RenderSystem::Find(GetScene().GetEngine());
  Anchor();
}

void SetPosition6::OnEnable() {
  if (!screen_) return;
  // A change that came while it was off is caught up at once.
  if (anchoredFor_ != screen_->ScreenVersion()) Anchor();
  listener_ = screen_->AddScreenListener([this] { Anchor(); });
}

void SetPosition6::OnDisable() {
  if (screen_ && listener_) screen_->RemoveScreenListener(listener_);
  listener_ = 0;
}

}  // namespace game
