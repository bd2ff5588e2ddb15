#include "game/app/placeholder_scene.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace game {

namespace {
// Wanders its object with random steps from a routine, so a headless run exercises the whole frame.
class Wanderer : public engine::Component {
  void Start() override { StartRoutine(Wander()); }
  engine::Routine Wander() {
    for (;;) {
      const engine::Vec3 step{engine::Random::Range(-1.0f, 1.0f), 0, engine::Random::Range(-1.0f, 1.0f)};
      GetTransform().Translate(step);
      co_await engine::Wait(0.5f);
    }
  }
};
}  // namespace

void BuildPlaceholderScene(engine::Scene& scene) {
  for (int i = 0; i < 4; ++i) {
    engine::Object& o = scene.CreateObject("Wanderer" + std::to_string(i));
    o.AddComponent<Wanderer>();
  }
}

void RegisterPlaceholderScenes(engine::SceneManager& scenes) { scenes.Register(0, "MainMenu", BuildPlaceholderScene); }

}  // namespace game
