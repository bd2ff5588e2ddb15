#pragma once
// Touches as the game reads them, and the raw events the platform (or a script) feeds in.
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase {
  Began,       ///< the finger touched down this frame
  Moved,       ///< it moved since the last frame
  Stationary,  ///< it is down and did not move
  Ended,       ///< it lifted this frame (reported for this one frame)
  Canceled,    ///< the system took it away (focus lost, app to background)
};

/// One finger in the current frame. Positions are screen pixels, origin at the bottom left.
struct Touch {
  int fingerId = 0;  ///< small number, stable while the finger is down; the mouse is finger 0
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  ///< movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

enum class TouchEventKind { Down, Move, Up, Cancel };

/// A raw event, as it arrives between frames.
struct TouchEvent {
  TouchEventKind kind = TouchEventKind::Down;
  int fingerId = 0;
  Vec2 position{0.0f};  ///< screen pixels, bottom-left origin
};

/// The mouse wheel (or a touchpad's two-finger scroll) turned, as it arrives between frames.
struct WheelEvent {
  Vec2 position{0.0f};  ///< the pointer at the time, screen pixels, bottom-left origin
  /// Notches, fractions from precise devices; positive scrolls towards the top (a wheel turned away
  /// from the user, under the system's scroll-direction setting).
  float steps = 0.0f;
};

/// Keys the game listens to on a desktop (phones have none but Back, which arrives as Escape).
enum class Key { Left, Right, Up, Down, A, D, W, S, Space, Return, Escape, Count };

/// One game controller as the platform last read it. The stick is taken as the device reports it
/// (its own dead zone, none added here): x right, y up, each −1..1.
struct ControllerState {
  Vec2 leftStick{0.0f};
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
  friend bool operator==(const ControllerState&, const ControllerState&) = default;
};

}  // namespace engine
