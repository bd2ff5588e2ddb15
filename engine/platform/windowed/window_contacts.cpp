/*
 * Turns a window's touch and mouse events into touches with small finger ids. Push finds or makes
 * the contact's entry in contacts_, drops it when the contact ends, and then passes the event to
 * the engine's input. The table is updated even when there is no input system, so ids stay
 * consistent.
 */
#include "engine/platform/windowed/window_contacts.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/platform/windowed/window_systems.h"

namespace engine {

Vec2 WindowPointToDrawable(Vec2 point, Vec2 window, Vec2 drawable) {
  // The max keeps a zero-sized window from dividing by zero.
  const Vec2 scale = drawable / glm::max(window, Vec2(1.0f));
  // With 400 units shown on 800 pixels the scale is 2, so y = 0 becomes 800 - 1 = 799.
  return {(point.x + 0.5f) * scale.x, drawable.y - (point.y + 0.5f) * scale.y};
}

int WindowContacts::IdOf(const ContactKey& key) const {
  for (const Contact& c : contacts_)
    if (c.key == key) return c.id;
  return -1;
}

int WindowContacts::FreeId() const {
  for (int id = 0; id < kMaxFingers; ++id)
    if (std::none_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.id == id; }))
      return id;
  return -1;
}

void WindowContacts::Push(Engine* engine, TouchEventKind kind, const ContactKey& key, Vec2 position) {
  int id = IdOf(key);
  if (kind == TouchEventKind::Down) {
    if (id >= 0 || (id = FreeId()) < 0) return;
    contacts_.push_back({key, id});
  } else if (id < 0) {
    return;
  } else if (kind == TouchEventKind::Up || kind == TouchEventKind::Cancel) {
    // The local id outlives the erased entry, so the ending event below still carries it.
    std::erase_if(contacts_, [&](const Contact& c) { return c.id == id; });
  }
  if (InputSystem* in = InputOf(engine)) in->Push({kind, id, position});
}

void WindowContacts::CancelAll(Engine* engine) {
  if (InputSystem* in = InputOf(engine)) in->CancelAll();
  contacts_.clear();
}

}  // namespace engine
