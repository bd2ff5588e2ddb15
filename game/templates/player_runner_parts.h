#pragma once
// The runner player's own parts: the flag it carries, the captured, rescue and secured effects,
// wired into its PlayerRunner together with the detection volume and the refresh effect.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
}

namespace game {

class PlayerRunner;

void WirePlayerRunner(engine::Scene& scene, engine::Object& root, engine::Object& detection,
                      const engine::Handle<engine::Object>& refreshEffect, PlayerRunner& runner);

}  // namespace game
