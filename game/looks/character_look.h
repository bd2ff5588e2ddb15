#pragma once
// The participants' figure, built from primitives so it reads on a phone at a glance: legs, a
// torso in the role colour with arms, a head with a face that shows where it looks, and a ring in
// the role colour on the ground. The parts hang from pivots (hips, shoulders, neck) so clips swing
// them; the root carries the Animator.
#include <memory>

#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "game/looks/palette.h"

namespace engine {
class Animator;
class Object;
struct Material;
}  // namespace engine

namespace game {

/// Pivots the clips drive, as paths below the character's root.
namespace part {
inline constexpr const char* kFigure = "Figure";       ///< everything above the ring: bounce, lean, sway
inline constexpr const char* kTorso = "Figure/Torso";  ///< pivot at the hips: the upper body
inline constexpr const char* kHead = "Figure/Torso/Head";
inline constexpr const char* kArmL = "Figure/Torso/ArmL";  ///< pivot at the shoulder
inline constexpr const char* kArmR = "Figure/Torso/ArmR";
inline constexpr const char* kLegL = "Figure/LegL";  ///< pivot at the hip
inline constexpr const char* kLegR = "Figure/LegR";
}  // namespace part

/// The player's colour in every role.
inline constexpr engine::Vec3 kPlayerColour = palette::kPlayer;

/// Height of the figure's hips and top of its head above its root, units.
inline constexpr float kFigureHipHeight = 0.85f;
inline constexpr float kFigureHeight = 2.05f;

/// Builds the figure below `root` (which stands on the ground, facing +Z) in `roleColour`, draws
/// the ring on `root` itself (so visibility events reach the root's components) and adds an
/// Animator playing `controller`. Call inside the template's build scope. `focus`: walls and scenery
/// thin out between the camera and this figure (the player's).
engine::Animator& BuildCharacterLook(engine::Object& root,
                                     const std::shared_ptr<engine::Material>& roleColour,
                                     std::shared_ptr<const engine::AnimatorController> controller,
                                     bool focus = false);

/// Gives a material the figures' look: a rim of light round the silhouette and the sun's shadow.
void MakeFigureMaterial(engine::Material& material);

/// Recolours a figure built by BuildCharacterLook (a runner that turns chaser).
void SetCharacterColour(engine::Object& root, const std::shared_ptr<engine::Material>& roleColour);

}  // namespace game
