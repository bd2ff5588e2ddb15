#pragma once
// The drag-scrolled list shared by the levels and achievements panels: the finger's vertical movement
// moves the content, a release beyond the ends springs it back, the mouse wheel steps it between the
// ends, and presses on the list go through the list's window camera so that nothing scrolled out of
// the window can be pressed.
#include <cstdint>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class InputSystem;
class Object;
class Camera;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

/// Content movement (local y units) for a finger moving `pixelsY` in a frame of `frameTime` seconds.
/// Scaled by the frame time as the panels always did: the list moves 0.4·dt units a pixel, so the same
/// finger path moves it about twice as far at 30 Hz as at 60 Hz, and half as far at 120 Hz.
inline float ListDragStep(float pixelsY, float frameTime) { return pixelsY * frameTime * 0.4f; }

/// Spring-back speed, units a second.
inline constexpr float kListSpringSpeed = 5.0f;

/// One spring-back step from `y` towards `target`: at most `kListSpringSpeed`·dt, never past it.
float ListSpringStep(float y, float target, float frameTime);

/// Content movement (local y units) for one wheel notch: most of a levels entry, a fifth of an
/// achievements block.
inline constexpr float kListWheelStep = 1.6f;

/// Where the content goes for a wheel turned `steps` notches from `y` (positive, towards the top,
/// moves it down), kept between the ends: a wheel has no release to spring back from.
float ListWheelPlace(float y, float steps, float sliderMin, float sliderMax);

/// Where a release leaves the content: the nearer end when beyond them, otherwise where it is.
float ListRestingPlace(float y, float sliderMin, float sliderMax);

/// Moves a list's content by a finger's movement of `pixelsY` this frame (ListDragStep).
void DragList(engine::Object& slider, float pixelsY, float frameTime);

/// Where a released list springs back to, or nothing when it rests where it is (ListRestingPlace).
std::optional<float> ListSpringTarget(const engine::Object& slider, float sliderMin, float sliderMax);

/// The hint's words for a list at `y` between its ends: where it goes on, or "" when it is all in view.
const char* ScrollHintWords(float y, float sliderMin, float sliderMax);

/// Shows `hint` with ScrollHintWords for the slider's place, or hides it (nothing without a hint).
void ShowScrollHint(engine::TextMesh* hint, const engine::Object& slider, float sliderMin, float sliderMax);

struct ListPicker;

/// Steps a list's content by this frame's wheel turn when the pointer is over the panel (`picker`
/// finds something there); true when the content moved.
bool WheelList(const engine::InputSystem& input, const ListPicker& picker, engine::Object& slider,
               float sliderMin, float sliderMax);

/// The cameras and colliders a panel with a scrolled list presses through.
struct ListPicker {
  engine::Handle<engine::Camera> ControlsCam;  ///< the panel's fixed buttons (never the list layer)
  engine::Handle<engine::Camera> ListCam;      ///< the list's window camera (only the list layer)
  int ListLayer = 0;
  /// The panel's own backdrop collider: a touch on it may still land on a list entry in front.
  engine::Handle<engine::Collider> DragCatcher;

  /// The collider a touch at `screen` hits: a fixed button, else a list entry inside the window,
  /// else the backdrop (a drag with no button), else nothing.
  engine::Collider* Pick(engine::Vec2 screen, float rayLength) const;
};

}  // namespace game
