#pragma once
// The engine module that moves every scene's NavWorld once a frame.
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Engine;
class NavWorld;

class NavSystem : public System {
 public:
  /// The engine's navigation module, added on first call. Call it at start-up: a world created
  /// later installs it too, but adding a module while the engine walks its modules is not safe.
  static NavSystem& Install(Engine& engine);
  /// Before Start and Update: every world, in the order they were created.
  void BeginFrame(float deltaTime) override;

 private:
  friend class NavWorld;
  std::vector<NavWorld*> worlds_;
  long long migratedAt_ = -1;  // Engine::SceneMoves of the last migration
};

}  // namespace engine
