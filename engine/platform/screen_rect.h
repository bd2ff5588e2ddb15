#pragma once
// A rectangle on the screen, in the coordinates touches and cameras use.
namespace engine {

/// Pixels, origin at the bottom-left corner of the screen. Empty (width or height 0) means unknown.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
