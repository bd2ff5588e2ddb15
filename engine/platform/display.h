#pragma once
// Whether a window would be seen: with no display SDL quietly draws off screen, and a game that
// nobody can see would run until killed.

namespace engine {

/// True when a window opened now would appear on a screen (or the user chose a video driver with
/// SDL_VIDEODRIVER). On a Linux desktop: DISPLAY or WAYLAND_DISPLAY is set and SDL reaches it rather
/// than falling back to its off-screen driver. Cheap when there is none: no video system is started.
bool DisplayAvailable();

/// Makes the next window an off-screen one when there is no display (screenshots), unless the user
/// chose a driver with SDL_VIDEODRIVER. Saves SDL from trying every other driver first.
void PreferOffscreenWindowWithoutDisplay();

}  // namespace engine
