#pragma once
// A stand-in "MainMenu" scene for runs before the real scenes are registered.
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {
void BuildPlaceholderScene(engine::Scene& scene);
void RegisterPlaceholderScenes(engine::SceneManager& scenes);
}  // namespace game
