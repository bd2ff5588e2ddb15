#pragma once
// Pieces the menu panels are built from, all on the controls layer in front of a controls camera
// that looks along +z: plain parts, labels, plates, touch blockers and buttons with their press clip.
#include <string>

#include "engine/core/math.h"

namespace engine {
class BoxCollider;
class ClipPlayer;
class Object;
class Scene;
class TextMesh;
}  // namespace engine

namespace game::menu_parts {

inline constexpr engine::Vec4 kWhite{1, 1, 1, 1};
inline constexpr engine::Vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Vec4 kGrey{0.78f, 0.8f, 0.85f, 1.0f};
// The menus' palette: one colour per kind of panel or button, the same on every screen.
inline constexpr engine::Vec4 kPanelColour{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr engine::Vec4 kChoiceColour{0.22f, 0.36f, 0.72f, 1.0f};  // pick one of several
inline constexpr engine::Vec4 kGoColour{0.2f, 0.7f, 0.3f, 1.0f};         // play, resume, go on
inline constexpr engine::Vec4 kStopColour{0.6f, 0.25f, 0.25f, 1.0f};     // close, leave, home
inline constexpr engine::Vec4 kBuyColour{0.85f, 0.6f, 0.15f, 1.0f};      // spend coins or watch for them

engine::Object& Part(engine::Scene& scene, engine::Object& parent, const std::string& name,
                     engine::Vec3 local, bool active = true);
/// Puts `o` and everything under it on `layer` (a part seen only by a camera of its own).
void SetLayerTree(engine::Object& o, int layer);
engine::TextMesh& Label(engine::Scene& scene, engine::Object& parent, const std::string& name,
                        const std::string& text, engine::Vec3 local, float size,
                        engine::Vec4 colour = kWhite);
/// A label in the bold weight with a drop shadow: titles.
engine::TextMesh& Title(engine::Scene& scene, engine::Object& parent, const std::string& name,
                        const std::string& text, engine::Vec3 local, float size, engine::Vec4 colour = kGold);
/// Corner radii of buttons and plates, and of panels, world units of the controls layer.
inline constexpr float kCornerRadius = 0.16f;
inline constexpr float kPanelCornerRadius = 0.3f;

/// A flat coloured box of `size` with rounded corners and a lit top edge (no collider).
engine::Object& Plate(engine::Scene& scene, engine::Object& parent, engine::Vec3 local, engine::Vec3 size,
                      engine::Vec4 colour);
/// Gives a plate depth: a darker copy of its outline just behind it, moved by `drop` (units), and
/// corners of `cornerRadius`. Buttons and panels are raised; bars and veils stay flat.
void Raise(engine::Scene& scene, engine::Object& plate, engine::Vec2 drop, float cornerRadius);
/// A panel's backdrop (raised): a plate, a dimming veil over the whole screen behind it, and a collider over
/// the whole screen just behind the panel's buttons, so a touch on the panel never reaches a button
/// of the menu underneath.
void Backdrop(engine::Scene& scene, engine::Object& panel, engine::Vec3 plateSize, engine::Vec4 colour);

struct Button {
  engine::Object* object;
  engine::BoxCollider* collider;
  engine::ClipPlayer* anim;
};
/// A button object named `name` (the collider field's name without "Coll"): a box collider of
/// `size`, a raised coloured face, a bold label and the shared press clip.
Button MakeButton(engine::Scene& scene, engine::Object& parent, const std::string& name, engine::Vec3 local,
                  engine::Vec2 size, engine::Vec4 colour, const std::string& label, float labelSize = 0.4f);

}  // namespace game::menu_parts
