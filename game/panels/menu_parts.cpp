/*
 * Makes the menus' building blocks, each on top of the simpler ones: Part makes every object,
 * Label and Plate put a text or a box on a Part, and Title, Raise, Backdrop and MakeButton combine
 * these. Smaller z is nearer the camera throughout, and the small z offsets decide what covers
 * what. Names such as "Plate", "Veil" and "TouchBlocker" are looked up later by other code, so
 * they are part of the contract.
 */
#include "game/panels/menu_parts.h"

#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/looks/button_press.h"
#include "game/templates/templates.h"

namespace game::menu_parts {

using engine::Object;
using engine::Scene;
using engine::Vec3;

Object& Part(Scene& scene, Object& parent, const std::string& name, Vec3 local, bool active) {
  Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(kLayerControls);
  o.GetTransform().SetLocalPosition(local);
  o.SetActive(active);
  return o;
}

engine::TextMesh& Label(Scene& scene, Object& parent, const std::string& name, const std::string& text,
                        Vec3 local, float size, engine::Vec4 colour) {
  auto& t = Part(scene, parent, name, local).AddComponent<engine::TextMesh>(text, size);
  t.SetColor(colour);
  return t;
}

engine::TextMesh& Title(Scene& scene, Object& parent, const std::string& name, const std::string& text,
                        Vec3 local, float size, engine::Vec4 colour) {
  // The shadow is a child, so it follows the title, and its offset grows with the size: at 0.6 it
  // lies 0.03 right and 0.042 down. It holds its own copy of the text, so changing the title's
  // text later leaves the shadow's behind.
  engine::TextMesh& title = Label(scene, parent, name, text, local, size, colour);
  title.SetBold(true);
  // A dark copy dropped behind lifts it off the plate.
  Label(scene, title.GetObject(), "Shadow", text, {size * 0.05f, -size * 0.07f, 0.01f}, size,
        {0.02f, 0.04f, 0.1f, 0.7f})
      .SetBold(true);
  return title;
}

// Part puts each object on the controls layer whatever its parent's layer is, so call this after
// the last part has been added to the tree.
void SetLayerTree(Object& o, int layer) {
  o.SetLayer(layer);
  for (engine::Transform* child : o.GetTransform().Children()) SetLayerTree(child->GetObject(), layer);
}

Object& Plate(Scene& scene, Object& parent, Vec3 local, Vec3 size, engine::Vec4 colour) {
  Object& o = Part(scene, parent, "Plate", local);
  // The size is the object's scale, which children inherit. Labels therefore go beside a plate,
  // not under it, or they would be stretched.
  o.GetTransform().SetLocalScale(size);
  auto material = engine::Material::Unlit(colour);
  material->surface = engine::Surface::Panel;
  material->cornerRadius = kCornerRadius;
  o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), std::move(material));
  return o;
}

void Raise(Scene& scene, Object& plate, engine::Vec2 drop, float cornerRadius) {
  // The depth copy is a child and inherits this scale, so the drop is divided by it: on a 12.4 by
  // 8.8 plate, 0.08 and -0.14 become about 0.0065 and -0.0159. A zero side gets no offset instead
  // of a division by zero.
  const Vec3 size = plate.GetTransform().LocalScale();
  const auto* face = plate.GetComponent<engine::MeshRenderer>();
  const engine::Vec4 colour = face && face->GetMaterial() ? face->GetMaterial()->color : kPanelColour;
  // In the plate's own (scaled) space: the same outline, moved by `drop` units and just behind it.
  Object& depth = Part(scene, plate, "Depth",
                       {size.x != 0 ? drop.x / size.x : 0, size.y != 0 ? drop.y / size.y : 0, 0.6f});
  auto material = engine::Material::Unlit({Vec3(colour) * 0.35f, colour.a});
  material->surface = engine::Surface::Panel;
  material->cornerRadius = cornerRadius;
  depth.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), std::move(material));
  if (auto* m = plate.GetComponent<engine::MeshRenderer>(); m && m->GetMaterial())
    m->UniqueMaterial().cornerRadius = cornerRadius;
}

void Backdrop(Scene& scene, Object& panel, Vec3 plateSize, engine::Vec4 colour) {
  // From back to front: veil 0.6, plate 0.5, touch blocker 0.4. Buttons must stay nearer than 0.4,
  // or the blocker takes their touches.
  Raise(scene, Plate(scene, panel, {0, 0, 0.5f}, plateSize, colour), {0.08f, -0.14f}, kPanelCornerRadius);
  // Dims whatever the panel leaves showing, so half-covered labels underneath read as background;
  // lightly, or the main menu behind darkens to the panel's own colour and the panel loses its edge.
  Object& veil = Part(scene, panel, "Veil", {0, 0, 0.6f});
  veil.GetTransform().SetLocalScale({80.0f, 20.0f, 0.01f});
  veil.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(),
                                          engine::Material::Unlit({0.0f, 0.0f, 0.0f, 0.35f}));
  Object& blocker = Part(scene, panel, "TouchBlocker", {0, 0, 0.4f});
  blocker.AddComponent<engine::BoxCollider>().SetSize({80.0f, 20.0f, 0.05f});
}

Button MakeButton(Scene& scene, Object& parent, const std::string& name, Vec3 local, engine::Vec2 size,
                  engine::Vec4 colour, const std::string& label, float labelSize) {
  Object& o = Part(scene, parent, name, local);
  auto& box = o.AddComponent<engine::BoxCollider>();
  // The collider sits on the unscaled button object, so its size is in plain units; only the face
  // below carries a scale.
  box.SetSize({size.x, size.y, 0.2f});
  Raise(scene, Plate(scene, o, {0, 0, 0.05f}, {size.x, size.y, 0.05f}, colour), {0.04f, -0.08f},
        kCornerRadius);
  Label(scene, o, "Label", label, {0, 0, -0.1f}, labelSize).SetBold(true);
  engine::ClipPlayer& anim = AddButtonPress(o);
  return {&o, &box, &anim};
}

}  // namespace game::menu_parts
