#pragma once
// The back key (Escape on a desktop, a phone's Back): pauses a running match, closes the panel on
// top, and on the main menu with nothing open asks whether to quit. It presses the same buttons a
// finger would (a panel's close button, the pause button), so each panel closes in its own way.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace game {

/// Names of the buttons that close a panel (the collider fields' names without "Coll"); the one
/// nearest the camera belongs to the panel on top.
inline constexpr const char* kCloseButtonNames[] = {"CloseButt", "CloseAdvertButt",
                                                    "ConfirmPurchaseCloseButt"};

class BackButton : public engine::Component {
 public:
  /// What one press of back does now (also for tests and scripts).
  void Back();

 protected:
  void Update() override;

 private:
  // Presses `button` as a finger: down now, up next frame.
  void Tap(const engine::Object& button);
  int liftFinger_ = -1;        // a synthesised touch to lift next frame, or -1
  engine::Vec2 liftAt_{0.0f};  // where it lifts
};

}  // namespace game
