#pragma once
// A page's wheel event in the engine's wheel notches (WheelEvent::steps).

namespace engine {

/// How a wheel event's delta is measured (the DOM's deltaMode).
enum class WheelDeltaUnit { Pixel = 0, Line = 1, Page = 2 };

/// Notches for a DOM wheel deltaY: a notch is 100 pixels or 3 lines, as browsers scroll per notch, and
/// a page is 80 notches. The DOM's positive delta scrolls down; the engine's positive notches scroll up.
float WheelSteps(double deltaY, WheelDeltaUnit unit);

}  // namespace engine
