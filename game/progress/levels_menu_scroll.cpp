/*
 * Moves a scrolled list by rewriting the local y of its slider object, and picks what a touch or
 * the wheel pointer lands on. Nothing is remembered between calls: the slider's y is the whole
 * state, and the ends are passed in each time. A drag may carry the content past an end, and
 * ListSpringTarget with ListSpringStep bring it back, while the wheel stops at the ends.
 */
#include "game/progress/levels_menu_scroll.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"

namespace game {

// The min and max land exactly on the target: from 11 towards 10.25 with 0.1 s frames, y goes
// 10.5, then 10.25. The exact comparisons in ListSpringTarget and ScrollHintWords rely on this.
float ListSpringStep(float y, float target, float frameTime) {
  const float step = kListSpringSpeed * frameTime;
  return y < target ? std::min(y + step, target) : std::max(y - step, target);
}

float ListRestingPlace(float y, float sliderMin, float sliderMax) {
  if (y < sliderMin) return sliderMin;
  if (y > sliderMax) return sliderMax;
  return y;
}

float ListWheelPlace(float y, float steps, float sliderMin, float sliderMax) {
  // The inner max keeps the bounds in order, since std::clamp is undefined when the upper one is
  // smaller. From y 1, two notches give -2.2, held at a sliderMin of 0.
  return std::clamp(y - steps * kListWheelStep, sliderMin, std::max(sliderMin, sliderMax));
}

bool WheelList(const engine::InputSystem& input, const ListPicker& picker, engine::Object& slider,
               float sliderMin, float sliderMax) {
  const float steps = input.WheelDelta();
  if (steps == 0.0f || !picker.Pick(input.WheelPosition(), kButtonRayLength)) return false;
  engine::Transform& t = slider.GetTransform();
  engine::Vec3 p = t.LocalPosition();
  const float y = ListWheelPlace(p.y, steps, sliderMin, sliderMax);
  // Already at the end the wheel turns towards, so nothing moved.
  if (y == p.y) return false;
  p.y = y;
  t.SetLocalPosition(p);
  return true;
}

const char* ScrollHintWords(float y, float sliderMin, float sliderMax) {
  // Exact: a wheel and a spring-back both stop on the end itself.
  if (y < sliderMax) return "\u2193 more below \u2193";
  if (y > sliderMin) return "\u2191 more above \u2191";
  return "";
}

void ShowScrollHint(engine::TextMesh* hint, const engine::Object& slider, float sliderMin, float sliderMax) {
  if (!hint) return;
  const char* words = ScrollHintWords(slider.GetTransform().LocalPosition().y, sliderMin, sliderMax);
  engine::Object& o = hint->GetObject();
  if (!*words) {
    if (o.ActiveSelf()) o.SetActive(false);
    return;
  }
  // Text and active state are written only when they differ, so repeated calls at one place change
  // nothing.
  if (hint->Text() != words) hint->SetText(words);
  if (!o.ActiveSelf()) o.SetActive(true);
}

void DragList(engine::Object& slider, float pixelsY, float frameTime) {
  engine::Transform& t = slider.GetTransform();
  engine::Vec3 p = t.LocalPosition();
  p.y += ListDragStep(pixelsY, frameTime);
  t.SetLocalPosition(p);
}

std::optional<float> ListSpringTarget(const engine::Object& slider, float sliderMin, float sliderMax) {
  const float y = slider.GetTransform().LocalPosition().y;
  const float rest = ListRestingPlace(y, sliderMin, sliderMax);
  if (rest == y) return std::nullopt;
  return rest;
}

engine::Collider* ListPicker::Pick(engine::Vec2 screen, float rayLength) const {
  const std::uint32_t listBit = 1u << ListLayer;
  engine::Collider* fixed = nullptr;
  if (const engine::Camera* cam = ControlsCam.Get())
    fixed = engine::TouchButtons::Pick(*cam, screen, rayLength, ~listBit);
  // A fixed button wins over the list; the backdrop does not, so the entries are tried before it
  // is returned.
  if (fixed && fixed != DragCatcher.Get()) return fixed;
  if (const engine::Camera* list = ListCam.Get())
    if (list->IsActiveAndEnabled())
      if (engine::Collider* entry = engine::TouchButtons::Pick(*list, screen, rayLength, listBit))
        return entry;
  return fixed;
}

}  // namespace game
