#pragma once
// A window's contacts (the fingers of any touch device, and the mouse as one more finger) as the small
// finger ids the game sees: the lowest free id when a contact comes down, kept while it stays down.
#include <cstdint>
#include <vector>

#include "engine/input/touch.h"

namespace engine {

class Engine;

/// Which contact an event is about, in the platform's own terms.
struct ContactKey {
  bool mouse = false;
  std::int64_t device = 0;  ///< the touch device, where a platform tells several apart
  std::int64_t finger = 0;  ///< the platform's id of the finger on that device
  static ContactKey Mouse() { return {true, 0, 0}; }
  friend bool operator==(const ContactKey&, const ContactKey&) = default;
};

/// A point given in window units from the top-left corner (a pixel's index, so its centre is taken),
/// in a window `window` units big whose drawable is `drawable` pixels: in drawable pixels from the
/// bottom-left corner, as touches are. High-density screens have more pixels than units.
Vec2 WindowPointToDrawable(Vec2 point, Vec2 window, Vec2 drawable);

class WindowContacts {
 public:
  static constexpr int kMaxFingers = 64;

  /// One event of contact `key` at `position` (drawable pixels, bottom-left origin), given to the
  /// engine's input (when it has one) as a touch of that contact's finger id. Down gives the contact
  /// the lowest free id (ignored for a contact already down, or with every id taken); Move follows
  /// it; Up and Cancel end it and free the id. A contact that is not down ignores the other kinds.
  void Push(Engine* engine, TouchEventKind kind, const ContactKey& key, Vec2 position);
  bool IsDown(const ContactKey& key) const { return IdOf(key) >= 0; }

  /// The window lost its input (focus, background): the engine's input cancels every touch, key and
  /// controller it holds, and every contact is forgotten (the next event of one is a new contact).
  void CancelAll(Engine* engine);

 private:
  struct Contact {
    ContactKey key;
    int id;
  };
  int IdOf(const ContactKey& key) const;
  int FreeId() const;

  std::vector<Contact> contacts_;
};

}  // namespace engine
