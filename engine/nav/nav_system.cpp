#include "engine/nav/nav_system.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_world.h"

namespace engine {

NavSystem& NavSystem::Install(Engine& engine) {
  if (auto* s = engine.FindSystem<NavSystem>()) return *s;
  return engine.AddSystem(std::make_unique<NavSystem>());
}

void NavSystem::BeginFrame(float deltaTime) {
  // Agents change scene only with DontDestroyOnLoad. Index loops: a migration may create the
  // destination scene's world.
  if (!worlds_.empty()) {
    const long long moves = worlds_.front()->GetScene().GetEngine().SceneMoves();
    if (moves != migratedAt_) {
      migratedAt_ = moves;
      for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->MigrateStrays();
    }
  }
  for (std::size_t i = 0; i < worlds_.size(); ++i) worlds_[i]->Update(deltaTime);
}

}  // namespace engine
