#pragma once
// The player's part of a level's heads-up display: the steering pad, the joystick, the boost,
// refresher and release buttons with their counts, the touch-to-start hint and the shared button
// sound; and the control-selection panel. All of it sits on the controls layer in front of the
// controls camera.
namespace engine {
class Camera;
class Object;
class Scene;
}  // namespace engine

namespace game {

class VariableHolder;

/// Builds the player's HUD under `hud` (the holder's object) and wires every field of `holder` it makes.
void BuildPlayerHud(engine::Scene& scene, engine::Object& hud, VariableHolder& holder);

/// The control-selection panel "SelectControlsMenu", inactive, with its SelectControls component
/// wired to the holder's camera and button sound.
engine::Object& BuildSelectControlsPanel(engine::Scene& scene, engine::Object& hud,
                                         const VariableHolder& holder);

}  // namespace game
