#include "game/looks/button_press.h"

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"

namespace game {

std::shared_ptr<const engine::AnimationClip> ButtonPressClip() {
  static const std::shared_ptr<const engine::AnimationClip> clip = [] {
    using engine::Vec3;
    auto c = engine::AnimationClip::Make("button press", 0.25f, false);
    // Flattened as it is pushed, a little overshoot on release, then back to rest well within the
    // half second a panel waits before it acts.
    c->AddTrack(
        "", engine::TrackProperty::Scale,
        {{0, Vec3{1}}, {0.07f, Vec3{1.08f, 0.82f, 1}}, {0.16f, Vec3{0.97f, 1.05f, 1}}, {0.25f, Vec3{1}}});
    return c;
  }();
  return clip;
}

engine::ClipPlayer& AddButtonPress(engine::Object& button) {
  return button.AddComponent<engine::ClipPlayer>(ButtonPressClip());
}

}  // namespace game
