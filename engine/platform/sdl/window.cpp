#include "engine/platform/window.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/idle_wait.h"
#include "engine/platform/windowed/window_contacts.h"
#include "engine/platform/windowed/window_systems.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

std::optional<Key> MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_w:
      return Key::W;
    case SDLK_s:
      return Key::S;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's Back; the game decides what it does (pause, close, ask to quit)
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Engine* engine = nullptr;
  bool quit = false;
  bool backgrounded = false;
  bool hidden = false;  // minimised or hidden: nothing to draw
  bool vsync = false;   // the swap interval was accepted

  // The run that RunOneFrame steps.
  RunOptions run;
  long long frame = 0;
  Uint64 last = 0;
  std::optional<FramePacer> pacer;
  double idleSleep = 0;  // planned for the sleep after the last frame (0: it drew, no sleep)
  std::string runError;

  double Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  double RefreshHz() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0.0;
  }

  WindowContacts contacts;  // SDL's fingers and the mouse

  // Game controllers by SDL instance id. The state is ours (SDL sends changes); the handle is null
  // for a device we did not open ourselves.
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    ControllerState state;
  };
  std::vector<Pad> pads;

  Pad& PadOf(SDL_JoystickID id) {
    for (Pad& p : pads)
      if (p.id == id) return p;
    return pads.emplace_back(Pad{id, nullptr, {}});
  }
  void PadChanged(const Pad& p) {
    if (InputSystem* in = InputOf(engine)) in->SetController(static_cast<int>(p.id), p.state);
  }
  void ClosePads() {
    for (Pad& p : pads)
      if (p.controller) SDL_GameControllerClose(p.controller);
    pads.clear();
  }

  Vec2 Drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
  }
  // Mouse coordinates are window units, top-left origin: to drawable pixels, bottom-left origin.
  Vec2 FromMouse(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    return WindowPointToDrawable(Vec2(x, y), Vec2(ww, wh), Drawable());
  }
  // Finger coordinates are 0..1 across the window, top-left origin.
  Vec2 FromFinger(float x, float y) const {
    const Vec2 d = Drawable();
    return {std::clamp(x, 0.0f, 1.0f) * d.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * d.y};
  }

  void Touch(TouchEventKind kind, const SDL_TouchFingerEvent& f) {
    contacts.Push(engine, kind, {false, f.touchId, f.fingerId}, FromFinger(f.x, f.y));
  }
  void Mouse(TouchEventKind kind, int x, int y) {
    contacts.Push(engine, kind, ContactKey::Mouse(), FromMouse(x, y));
  }

  void SyncScreen() {
    if (engine) ApplyScreen(*engine, Drawable(), DrawableDensity());
  }

  // Pixels per inch of the drawable: SDL gives the display's density in window units, and the
  // drawable can hold more pixels than the window has units (high-DPI). 0 when SDL cannot tell.
  float DrawableDensity() const {
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return 0;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    return ddpi * Drawable().x / static_cast<float>(std::max(1, ww));
  }

  void CancelContacts() {
    contacts.CancelAll(engine);
    for (Pad& p : pads) p.state = ControllerState{};  // as CancelAll left them
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!backgrounded) {
          backgrounded = true;
          CancelContacts();
          if (engine) {
            if (AudioSystem* a = AudioSystem::Find(*engine)) a->SetSuspended(true);
            engine->NotifyApplicationPause(true);
          }
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (backgrounded) {
          backgrounded = false;
          if (engine) {
            if (AudioSystem* a = AudioSystem::Find(*engine)) a->SetSuspended(false);
            engine->NotifyApplicationPause(false);
          }
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          CancelContacts();
          if (engine) engine->NotifyApplicationFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (engine) engine->NotifyApplicationFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_RESIZED) {
          SyncScreen();
        } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          hidden = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          hidden = false;
          // Uncovered: what was on screen may be gone, so the next frame is drawn whatever it shows.
          if (engine)
            if (RenderSystem* r = RenderSystem::Find(*engine)) r->InvalidateDrawnFrame();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto k = MapKey(e.key.keysym.sym))
          if (InputSystem* in = InputOf(engine)) in->PushKey(*k, e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Mouse(TouchEventKind::Down, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Mouse(TouchEventKind::Move, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Mouse(TouchEventKind::Up, e.button.x, e.button.y);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        if (InputSystem* in = InputOf(engine)) {
          // preciseY keeps a touchpad's fractions. It already follows the system's scroll direction
          // ("natural" scrolling reports flipped), which is what the player expects lists to do.
          const float steps = e.wheel.preciseY;
          if (steps != 0.0f) in->PushWheel({FromMouse(e.wheel.mouseX, e.wheel.mouseY), steps});
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here (an instance id in every other controller event).
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          Pad& p = PadOf(id);
          if (p.controller) SDL_GameControllerClose(p.controller);  // opened twice: keep one
          p.controller = c;
          PadChanged(p);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(pads, [&](Pad& p) {
          if (p.id != e.cdevice.which) return false;
          if (p.controller) SDL_GameControllerClose(p.controller);
          return true;
        });
        if (InputSystem* in = InputOf(engine)) in->RemoveController(static_cast<int>(e.cdevice.which));
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          Pad& p = PadOf(e.caxis.which);
          // −32768..32767 to −1..1; SDL's y grows downwards, ours upwards.
          const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            p.state.leftStick.x = v;
          else
            p.state.leftStick.y = -v;
          PadChanged(p);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Pad& p = PadOf(e.cbutton.which);
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_UP:
            p.state.dpadUp = down;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            p.state.dpadDown = down;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            p.state.dpadLeft = down;
            break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            p.state.dpadRight = down;
            break;
          default:
            return;
        }
        PadChanged(p);
        break;
      }
      case SDL_FINGERDOWN:
        Touch(TouchEventKind::Down, e.tfinger);
        break;
      case SDL_FINGERMOTION:
        Touch(TouchEventKind::Move, e.tfinger);
        break;
      case SDL_FINGERUP:
        Touch(TouchEventKind::Up, e.tfinger);
        break;
      default:
        break;
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
  Detach();
  impl_->ClosePads();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  // SDL_Quit, not only the subsystems: it also ends the D-Bus connection the video system opened.
  SDL_Quit();
}

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
  // The video system's D-Bus connection and the GL driver keep a few allocations until the process
  // exits, in libraries unloaded before the leak check can name them: not ours to report.
  __lsan::ScopedDisabler driverAllocationsLiveForever;
#endif
  // Touches must not also arrive as mouse clicks (and the mouse not as touches): we map both ourselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Controllers are a bonus: without the subsystem the keys and touches still work. Those plugged
  // in already arrive as device-added events.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  auto impl = std::make_unique<Impl>();
  std::unique_ptr<Window> window(new Window(std::move(impl)));  // from here on the destructor cleans up
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  Impl& w = *window->impl_;
  // With antialiasing first; a platform that has no multisampled configuration gets one without.
  for (int samples : {std::max(0, s.msaaSamples), 0}) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // where the sun's shadows may fall
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, s.width), std::max(1, s.height), flags);
    if (w.window) w.context = SDL_GL_CreateContext(w.window);
    if (samples == 0) break;
    // A software rasteriser pays for every sample on the CPU (four samples cost llvmpipe about three
    // times the frame): there antialiasing is not worth it.
    if (w.context && SDL_GL_MakeCurrent(w.window, w.context) == 0 && !gl::SoftwareRenderer()) break;
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    w.context = nullptr;
    w.window = nullptr;
  }
  if (!w.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!w.context) {
    error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w.window, w.context);
  w.vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!w.vsync) SDL_GL_SetSwapInterval(0);
  return window;
}

bool Window::Attach(Engine& engine, std::string& error) {
  Detach();
  if (!AttachWindowSystems(engine, error)) return false;
  impl_->engine = &engine;
  impl_->SyncScreen();
  for (const Impl::Pad& p : impl_->pads) impl_->PadChanged(p);  // known before this engine came
  return true;
}

void Window::Detach() {
  Engine* e = impl_->engine;
  if (!e) return;
  // GL objects belong to this window's context: give them back while it is current.
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  DetachWindowSystems(*e);
  impl_->engine = nullptr;
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl_->Handle(e);
  impl_->SyncScreen();
  return !impl_->quit;
}

bool Window::QuitRequested() const { return impl_->quit; }

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

Vec2 Window::DrawableSize() const { return impl_->Drawable(); }

bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
  return SaveDrawnFrame(impl_->Drawable(), path, error);
}

std::string Window::Description() const { return gl::ContextDescription(); }

void Window::BeginRun(const RunOptions& options) {
  Impl& w = *impl_;
  w.run = options;
  w.frame = 0;
  w.last = SDL_GetPerformanceCounter();
  w.pacer.emplace(w.RefreshHz(), w.vsync);
  w.runError.clear();
}

bool Window::RunOneFrame() {
  Impl& w = *impl_;
  if (!w.pacer) BeginRun({});
  if (!w.engine || (w.run.frames && w.frame >= *w.run.frames) || !PumpEvents()) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  float dt = w.run.fixedFrameTime.value_or(static_cast<float>(
      static_cast<double>(now - w.last) / static_cast<double>(SDL_GetPerformanceFrequency())));
  w.last = now;
  if (w.frame == 0 && !w.run.fixedFrameTime) dt = 1.0f / 60.0f;
  // After a sleep on a still screen the frame counts the time slept, so game time keeps up.
  dt = std::clamp(dt, 0.0f, std::max(w.run.maxFrameTime, static_cast<float>(w.idleSleep)));
  w.idleSleep = 0;
  // A live run draws only what changed and nothing while hidden; offline runs (a fixed frame time,
  // a screenshot) draw every frame.
  const bool live = !w.run.fixedFrameTime && !w.run.screenshotPath;
  const bool suspended = live && (w.hidden || w.backgrounded);
  RenderSystem* render = RenderSystem::Find(*w.engine);
  if (render) {
    render->SetSkipUnchangedFrames(live);
    render->SetSuspended(suspended);
  }
  w.engine->Frame(dt);
  ++w.frame;
  if (w.engine->QuitRequested()) return false;
  const bool lastFrame = w.run.frames && w.frame == *w.run.frames;
  if (lastFrame && w.run.screenshotPath && !SaveScreenshot(*w.run.screenshotPath, w.runError) &&
      w.runError.empty())
    w.runError = "cannot write " + *w.run.screenshotPath;
  const bool drew = !render || render->DrewLastFrame() || !live;
  if (drew) Present();
  if (lastFrame) return false;
  if (!drew) {
    // Nothing on screen moved: sleep until an event comes or a routine is due. Hidden, the game goes
    // on in frames of the longest time (nothing shows whether it moves, so a still screen tells
    // nothing).
    w.idleSleep = suspended ? IdleWait::Seconds(0, w.run.maxFrameTime)
                            : IdleWait::Seconds(*w.engine, w.run.maxFrameTime);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(w.idleSleep * 1000)));
  } else if (!w.run.fixedFrameTime) {  // a fixed frame time is an offline run: as fast as it goes
    if (const double sleep = w.pacer->SleepAfter(w.Seconds()); sleep > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  return true;
}

const std::string& Window::RunError() const { return impl_->runError; }

void Window::RunFrames(const std::function<bool()>& frame) {
  while (frame()) {
  }
}

int RunWindowed(Engine& engine, Window& window, const RunOptions& options, std::ostream& err) {
  window.BeginRun(options);
  window.RunFrames([&window] { return window.RunOneFrame(); });
  engine.NotifyApplicationQuit();
  if (window.RunError().empty()) return 0;
  err << "tagfield: " << window.RunError() << "\n";
  return 1;
}

}  // namespace engine
