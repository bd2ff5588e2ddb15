#pragma once
// The press animation every on-screen button plays: a short squash and rebound of the button itself.
#include <memory>

#include "engine/anim/animation_clip.h"

namespace engine {
class ClipPlayer;
class Object;
}  // namespace engine

namespace game {

/// Built once and shared; 0.25 s, once, relative to the button's own scale (so any size works).
std::shared_ptr<const engine::AnimationClip> ButtonPressClip();

/// Adds a ClipPlayer with the press clip to a button object; wire it as the panel's `...Anim`.
engine::ClipPlayer& AddButtonPress(engine::Object& button);

}  // namespace game
