/*
 * Connects a finished panel to its PanelLayout by looking up the backdrop's parts by name, so the
 * panel's plate must be made first.
 */
#include "game/panels/menu_layout.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game::menu_layout {

namespace {

// Looks at direct children only: buttons and list windows hold a "Plate" of their own, which must
// not be taken for the panel's.
engine::Object* Child(engine::Object& panel, const char* name) {
  for (int i = 0; i < panel.GetTransform().ChildCount(); ++i)
    if (engine::Object* c = panel.ChildAt(i); c && c->Name() == name) return c;
  return nullptr;
}

}  // namespace

PanelLayout& For(engine::Object& panel, bool plateCoversScreen) {
  auto& layout = panel.AddComponent<PanelLayout>();
  if (engine::Object* plate = Child(panel, "Plate")) layout.BackdropPlate = *plate;
  layout.PlateCoversScreen = plateCoversScreen;
  for (const char* cover : {"Veil", "TouchBlocker"})
    if (engine::Object* o = Child(panel, cover)) layout.ScreenCovers.emplace_back(*o);
  return layout;
}

PanelLayout::Item Figure(engine::Object& label, engine::Object& value, engine::Vec2 least) {
  return {{{label}, {value, false, least}}};
}

}  // namespace game::menu_layout
