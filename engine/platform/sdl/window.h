#pragma once
// The desktop/phone window: an SDL2 window with an OpenGL ES 3.0 context, its event loop (touches,
// mouse as finger 0, keys, game controllers, resizes, app lifecycle) and the main loop that drives an Engine.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;

struct WindowSettings {
  std::string title = "Tagfield";
  /// Size in window units; the drawable (screen) size in pixels can be larger on high-DPI displays.
  int width = 1280;
  int height = 720;
  bool resizable = true;
  /// Pace frames by the display's refresh.
  bool vsync = true;
  /// Multisampled antialiasing: samples per pixel (0 = off). Where the platform cannot give them the
  /// window opens without.
  int msaaSamples = 4;
};

struct RunOptions {
  /// Stop after this many frames (the screenshot, if any, is taken of the last one).
  std::optional<long long> frames;
  /// Write the last frame here as a PNG (needs `frames`).
  std::optional<std::string> screenshotPath;
  /// Seconds per frame; unset: measured wall time, capped at `maxFrameTime`. Screenshots and tests
  /// want a fixed step (1/60) so that frame N always shows the same moment.
  std::optional<float> fixedFrameTime;
  float maxFrameTime = 0.1f;
};

/// One per process. Open() creates the window and the GL context; Attach() wires an engine to it.
class Window {
 public:
  /// Opens the window; nullptr with a one-line reason in `error` (no display, no GLES 3 driver).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Wires `engine` to this window: the GL backend into its RenderSystem, the screen size into its
  /// RenderSystem and InputSystem, OpenAL (or the null backend, with one line on stderr) into its
  /// AudioSystem, lifecycle events to its notifications. Adds any of the three systems that is
  /// missing. Fails (false, reason in `error`) only when the GL backend cannot be made or the default
  /// font is missing. The engine must outlive the window's use of it (Detach or destroy the window first).
  bool Attach(Engine& engine, std::string& error);
  void Detach();

  /// Handles every pending event: touches and the mouse (left button = finger 0) into input, keys,
  /// game controllers (left stick and d-pad, for the input axes),
  /// resizes, focus (focus notification; touches cancelled on loss), background/foreground (pause
  /// notification, sound suspended), quit. Returns false once the app should quit (window closed,
  /// the system's quit). Escape and a phone's Back arrive as the key Escape.
  bool PumpEvents();
  bool QuitRequested() const;

  /// Shows the frame just drawn (swaps buffers; waits for vsync when enabled).
  void Present();

  /// Starts a run of frames of the attached engine with `options`; RunOneFrame steps it.
  void BeginRun(const RunOptions& options);
  /// One frame of the run: events, Engine::Frame, the screenshot on the last frame, present, then
  /// (with a measured frame time) a sleep that holds the display's refresh rate when vsync does not.
  /// Returns false once the run is over (quit, the frame limit, no engine attached); a browser build
  /// calls this from the page's animation callback, RunWindowed from a loop.
  bool RunOneFrame();
  /// Why the run failed (the screenshot could not be written), or empty.
  const std::string& RunError() const;
  /// Drawable size in pixels (the engine's screen size).
  Vec2 DrawableSize() const;
  /// Writes the frame just drawn (call after Engine::Frame, before Present) as a PNG.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  /// GL version and renderer, for logs.
  std::string Description() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// The windowed main loop: BeginRun, then RunOneFrame until it says stop. Sends the quit
/// notification once at the end. Returns 0, or 1 when the screenshot could not be
/// written (reason on `err`).
int RunWindowed(Engine& engine, Window& window, const RunOptions& options, std::ostream& err);

}  // namespace engine
