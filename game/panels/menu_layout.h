#pragma once
// Where the menu panels' parts go on any screen: a panel's rows of parts handed to its PanelLayout.
// Kept apart from the builders' looks (menu_parts) so that placement and style change apart.
#include "game/camera/panel_layout.h"

namespace engine {
class Object;
}

namespace game::menu_layout {

/// A PanelLayout on `panel`. When the panel was made with menu_parts::Backdrop, its plate follows
/// the parts (or the whole screen) and its veil and touch blocker cover the screen at any scale.
PanelLayout& For(engine::Object& panel, bool plateCoversScreen = false);

/// A label above its value, one item ("Coins" over "500"); `least` is the room kept for the value.
PanelLayout::Item Figure(engine::Object& label, engine::Object& value, engine::Vec2 least);

}  // namespace game::menu_layout
