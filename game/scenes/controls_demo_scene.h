#pragma once
// "ControlsDemo": a small walled yard where each stand-alone steering component and the pie-slice
// sensors can be tried, each on its own body.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kControlsDemoSceneName = "ControlsDemo";
/// Build index of the demo: well clear of the menu and the map scenes.
inline constexpr int kControlsDemoBuildIndex = 100;

/// Builds the yard: walls tagged "Wall"; a body for FourWayTouch (its steering pad "PlayerMoveRot"
/// and joystick on the controls camera), one for FourWayJoyStick2 (primary pointer anywhere), one
/// for NewCharacter1 (the input axes) and one that walks through a marked zone carrying
/// LeftRightTest; a runner-like figure walking along a wall with a ring of slices (PieSlices and
/// PieTrigCollCheck on each) that shows its engaged slices in colour, and two chasers walking
/// through it. The steered bodies are tagged "Chaser" too, so driving one into the ring engages it.
void BuildControlsDemoScene(engine::Scene& scene);

/// Distance each demo body has travelled, units, by the component it demonstrates ("PieSlices"
/// for the figure with the ring), in the order the bodies were built; nothing when `scene` holds
/// no demo bodies.
std::optional<std::vector<std::pair<std::string, double>>> ReadDemoDistances(const engine::Scene& scene);

}  // namespace game
