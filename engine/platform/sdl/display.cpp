#include "engine/platform/display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool NoDisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
  return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

}  // namespace

bool DisplayAvailable() {
  if (Set("SDL_VIDEODRIVER")) return true;  // the user's choice; opening the window will tell
  if (NoDisplayNamed()) return false;
#if defined(__linux__) && !defined(__ANDROID__)
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler driverAllocationsLiveForever;  // as in Window::Open
#endif
  // DISPLAY may name a server that is gone: SDL would then fall back to drawing off screen. Only the
  // named kind of display is tried, so no other driver's complaint reaches the terminal.
  const char* only = !Set("WAYLAND_DISPLAY") ? "x11" : (!Set("DISPLAY") ? "wayland" : nullptr);
  if (SDL_VideoInit(only) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  const bool seen = !name.empty() && name != "offscreen" && name != "dummy" && name != "evdev";
  SDL_VideoQuit();
  return seen;
#else
  return true;
#endif
}

void PreferOffscreenWindowWithoutDisplay() {
  if (!Set("SDL_VIDEODRIVER") && NoDisplayNamed()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

}  // namespace engine
