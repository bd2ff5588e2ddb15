#pragma once
// The live scene behind the main menu: a small meadow in its landscape where a few figures chase
// each other round and round, seen by a camera of its own behind the menu's controls camera.
namespace engine {
class Scene;
}  // namespace engine

namespace game {

/// Builds the backdrop and its camera (drawn first, depth −1) in `scene`.
void BuildMenuBackdrop(engine::Scene& scene);

}  // namespace game
