// The window of a browser build: the page's <canvas id="canvas"> with a WebGL 2 context, html5.h
// events, and the page's animation frames as the main loop.
#include "engine/platform/window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/named_target.h"
#include "engine/platform/display.h"
#include "engine/platform/idle_wait.h"
#include "engine/platform/web/wheel_steps.h"
#include "engine/platform/windowed/window_contacts.h"
#include "engine/platform/windowed/window_systems.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

std::optional<Key> MapKey(const char* code) {
  static constexpr std::pair<const char*, Key> kCodes[] = {
      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},
      {"KeyA", Key::A},         {"KeyD", Key::D},           {"KeyW", Key::W},       {"KeyS", Key::S},
      {"Space", Key::Space},    {"Enter", Key::Return},     {"Escape", Key::Escape}};
  for (const auto& [name, key] : kCodes)
    if (std::strcmp(code, name) == 0) return key;
  return std::nullopt;
}

// Browsers start audio suspended until the player touches, clicks or types: every such gesture
// resumes the OpenAL contexts' audio until they run.
// clang-format off
EM_JS(void, ResumeAudioOnGestures, (), {
  if (typeof document === "undefined" || Module["tagfieldAudioGestures"]) return;
  Module["tagfieldAudioGestures"] = true;
  const resume = () => {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
      const c = AL.contexts[id];
      if (c&& c.audioCtx&& c.audioCtx.state === "suspended") c.audioCtx.resume();
    }
  };
  for (const type of["touchend", "mousedown", "keydown", "pointerup"])
    document.addEventListener(type, resume, true);
});
// clang-format on

// pagehide has no html5.h callback: the page calls `callback(userData)` itself.
using PageHideCallback = void (*)(void*);
// clang-format off
EM_JS(void, OnPageHide, (PageHideCallback callback, void* userData), {
  if (typeof window === "undefined") return;
  window.addEventListener("pagehide", () => wasmTable.get(callback)(userData));
});
// clang-format on

// The page's next animation frame; after a frame that showed nothing new, first `idleMs` of the
// clock or an event of the page, whichever comes first (see InstallIdleWakes). A still screen then runs
// a frame when a routine is due instead of on every animation frame, as the desktop window sleeps.
// clang-format off
EM_ASYNC_JS(void, NextAnimationFrame, (double idleMs), {
  if (idleMs > 0) {
    await new Promise((resolve) => {
      const wake = () => {
        clearTimeout(timer);
        Module["tagfieldWake"] = null;
        resolve();
      };
      const timer = setTimeout(wake, idleMs);
      Module["tagfieldWake"] = wake;
    });
  }
  await new Promise((resolve) => requestAnimationFrame(resolve));
});
// Every input and page event ends an idle wait, so a touch on a still screen is seen on the next
// animation frame. Capturing listeners on the document and the window see the events before the
// canvas's and the text input's own handlers, which queue them for that frame.
EM_JS(void, InstallIdleWakes, (), {
  if (typeof window === "undefined" || Module["tagfieldIdleWakes"]) return;
  Module["tagfieldIdleWakes"] = true;
  const wake = () => {
    const w = Module["tagfieldWake"];
    if (w) w();
  };
  for (const type of["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup",
                      "wheel", "keydown", "keyup", "input", "compositionupdate", "compositionend",
                      "visibilitychange"])
    document.addEventListener(type, wake, true);
  for (const type of["resize", "orientationchange", "focus", "blur", "pagehide"])
    window.addEventListener(type, wake, true);
});
// clang-format on

// Whether the page wants its focus on the hidden text input (then keys belong to the input).
// clang-format off
EM_JS(int, TextInputHasFocus, (), {
  const t = Module["tagfieldText"];
  return t && document.activeElement === t.input ? 1 : 0;
});
// clang-format on

// For the page's tests: where a named target is in CSS pixels from the canvas's top-left, and how many
// frames have been drawn (the first one tells the time to the first frame).
// clang-format off
EM_JS(void, InstallPageHooks, (), {
  Module["tagfieldTarget"] = function(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    const point = _malloc(8);
    stringToUTF8(name, text, size);
    const found = _tagfield_target_point(text, point);
    const result = found ? {x: HEAPF32[point >> 2], y: HEAPF32[(point >> 2) + 1]} : null;
    _free(text);
    _free(point);
    return result;
  };
  Module["tagfieldFrames"] = 0;
  Module["tagfieldDrawnFrames"] = 0;
});
EM_JS(void, CountPageFrame, (int drew), {
  if (Module["tagfieldFrames"]++ === 0 && typeof performance !== "undefined") performance.mark("tagfield-first-frame");
  if (drew) Module["tagfieldDrawnFrames"]++;
});
// clang-format on

}  // namespace

namespace {
Engine* attached = nullptr;  // the engine of the window, for the page's hooks
}  // namespace

struct Window::Impl {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  Engine* engine = nullptr;
  bool hidden = false;
  bool focused = true;

  RunOptions run;
  long long frame = 0;
  double last = 0;
  double idleSleep = 0;  // seconds the wait before the next frame may idle (0: the next animation frame)
  bool begun = false;
  std::string runError;

  WindowContacts contacts;  // the page's touch identifiers and the mouse

  // The canvas's backing store follows its CSS size times the device's pixel ratio, so it stays sharp
  // and a resize or a turn of the phone becomes a screen change.
  Vec2 FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 Drawable() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
  }
  // Event coordinates are CSS pixels from the canvas's top-left: to drawable pixels, bottom-left origin.
  Vec2 FromTarget(long x, long y) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const Vec2 d = Drawable();
    const Vec2 p = WindowPointToDrawable(Vec2(x, y), Vec2(cssWidth, cssHeight), d);
    return glm::clamp(p, Vec2(0.0f), d);  // a drag goes on outside the canvas
  }

  void SyncScreen() {
    const Vec2 d = FitCanvas();
    // CSS defines 96 pixels to the inch; a phone's ratio scales that to its real pixels.
    if (engine) ApplyScreen(*engine, d, static_cast<float>(96.0 * emscripten_get_device_pixel_ratio()));
  }

  void CancelContacts() { contacts.CancelAll(engine); }

  void SetHidden(bool hide) {
    if (hide == hidden) return;
    hidden = hide;
    if (hide) CancelContacts();
    if (!engine) return;
    if (AudioSystem* a = AudioSystem::Find(*engine)) a->SetSuspended(hide);
    engine->NotifyApplicationPause(hide);
  }
  void SetFocused(bool focus) {
    if (focus == focused) return;
    focused = focus;
    if (!focus) CancelContacts();
    if (engine) engine->NotifyApplicationFocus(focus);
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    Impl& w = *static_cast<Impl*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const TouchEventKind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? TouchEventKind::Down
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE   ? TouchEventKind::Move
                                  : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchEventKind::Cancel
                                                                         : TouchEventKind::Up;
      w.contacts.Push(w.engine, kind, {false, 0, t.identifier}, w.FromTarget(t.targetX, t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Impl& w = *static_cast<Impl*>(user);
    // mouseup comes from the window: a drag may end outside the canvas.
    const TouchEventKind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? TouchEventKind::Down
                                : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? TouchEventKind::Move
                                                                     : TouchEventKind::Up;
    if (kind == TouchEventKind::Move || e->button == 0)
      w.contacts.Push(w.engine, kind, ContactKey::Mouse(), w.FromTarget(e->targetX, e->targetY));
    return EM_FALSE;
  }

  static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    Impl& w = *static_cast<Impl*>(user);
    const auto unit =
        e->deltaMode <= DOM_DELTA_PAGE ? static_cast<WheelDeltaUnit>(e->deltaMode) : WheelDeltaUnit::Pixel;
    const float steps = WheelSteps(e->deltaY, unit);
    if (InputSystem* in = InputOf(w.engine); in && steps != 0.0f)
      in->PushWheel({w.FromTarget(e->mouse.targetX, e->mouse.targetY), steps});
    return EM_TRUE;  // the page itself neither scrolls nor zooms
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    Impl& w = *static_cast<Impl*>(user);
    if (TextInputHasFocus()) return EM_FALSE;  // typing a name: the input has the keys
    const std::optional<Key> key = MapKey(e->code);
    if (!key) return EM_FALSE;
    if (!e->repeat)
      if (InputSystem* in = InputOf(w.engine)) in->PushKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;  // arrows and space would scroll the page
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<Impl*>(user)->SetHidden(e->hidden != 0);
    return EM_FALSE;
  }
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    static_cast<Impl*>(user)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
  }
  // The page is going away (closed, reloaded, or kept in the back-forward cache): both notifications,
  // so whatever the game saves on either is saved.
  static void OnPageHidden(void* user) {
    Impl& w = *static_cast<Impl*>(user);
    w.SetFocused(false);
    w.SetHidden(true);
  }
  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<Impl*>(user)->SyncScreen();
    return EM_FALSE;
  }

  void Listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &Impl::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &Impl::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &Impl::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &Impl::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &Impl::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Impl::OnResize);
    emscripten_set_orientationchange_callback(this, EM_TRUE,
                                              [](int, const EmscriptenOrientationChangeEvent*, void* user) {
                                                static_cast<Impl*>(user)->SyncScreen();
                                                return EM_FALSE;
                                              });
    OnPageHide(&Impl::OnPageHidden, this);
    ResumeAudioOnGestures();
  }
  void Unlisten() { emscripten_html5_remove_all_event_listeners(); }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
  Detach();
  impl_->Unlisten();
  if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string& error) {
  (void)s;  // the page decides the canvas's size; the title is the page's
  if (!DisplayAvailable()) {
    error = "no page to draw on (running outside a browser)";
    return nullptr;
  }
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // the renderer does its own multisampling where it wants it
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.failIfMajorPerformanceCaveat = EM_FALSE;
  auto impl = std::make_unique<Impl>();
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  Impl& w = *window->impl_;
  w.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (w.context <= 0) {
    error = "this browser has no WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(w.context);
  w.FitCanvas();
  w.Listen();
  InstallPageHooks();
  InstallIdleWakes();
  return window;
}

bool Window::Attach(Engine& engine, std::string& error) {
  Detach();
  if (!AttachWindowSystems(engine, error)) return false;
  impl_->engine = &engine;
  impl_->SyncScreen();
  attached = &engine;
  return true;
}

void Window::Detach() {
  Engine* e = impl_->engine;
  if (!e) return;
  emscripten_webgl_make_context_current(impl_->context);
  DetachWindowSystems(*e);
  impl_->engine = nullptr;
  if (attached == e) attached = nullptr;
}

// The callbacks delivered every event as it came; what is left is the canvas's size.
bool Window::PumpEvents() {
  impl_->SyncScreen();
  return true;
}

bool Window::QuitRequested() const { return false; }  // a page is closed, never quit

void Window::Present() {}  // the browser shows the frame when the animation callback returns

Vec2 Window::DrawableSize() const { return impl_->Drawable(); }

bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
  return SaveDrawnFrame(impl_->Drawable(), path, error);
}

std::string Window::Description() const { return gl::ContextDescription(); }

void Window::BeginRun(const RunOptions& options) {
  Impl& w = *impl_;
  w.run = options;
  w.frame = 0;
  w.last = emscripten_get_now();
  w.idleSleep = 0;
  w.begun = true;
  w.runError.clear();
}

bool Window::RunOneFrame() {
  Impl& w = *impl_;
  if (!w.begun) BeginRun({});
  if (!w.engine || (w.run.frames && w.frame >= *w.run.frames) || !PumpEvents()) return false;
  const double now = emscripten_get_now();
  float dt = w.run.fixedFrameTime.value_or(static_cast<float>((now - w.last) / 1000.0));
  w.last = now;
  if (w.frame == 0 && !w.run.fixedFrameTime) dt = 1.0f / 60.0f;
  // After an idle wait the frame counts the time waited, and the animation frame after it, so game
  // time keeps up with the clock.
  dt = std::clamp(dt, 0.0f, w.run.maxFrameTime + static_cast<float>(w.idleSleep));
  w.idleSleep = 0;
  // A live page draws only what changed, so a still menu or a paused match costs the phone's battery
  // next to nothing (the canvas keeps showing the last frame drawn, and the next frame waits for an
  // event or a routine); offline runs draw every frame. A hidden page gets no animation frames at all.
  const bool live = !w.run.fixedFrameTime && !w.run.screenshotPath;
  RenderSystem* render = RenderSystem::Find(*w.engine);
  if (render) render->SetSkipUnchangedFrames(live);
  w.engine->Frame(dt);
  ++w.frame;
  const bool drew = !render || render->DrewLastFrame() || !live;
  CountPageFrame(drew);
  if (!drew) w.idleSleep = IdleWait::Seconds(*w.engine, w.run.maxFrameTime);
  const bool lastFrame = w.run.frames && w.frame == *w.run.frames;
  if (lastFrame && w.run.screenshotPath && !SaveScreenshot(*w.run.screenshotPath, w.runError) &&
      w.runError.empty())
    w.runError = "cannot write " + *w.run.screenshotPath;
  Present();
  return !lastFrame;
}

const std::string& Window::RunError() const { return impl_->runError; }

void Window::RunFrames(const std::function<bool()>& frame) {
  // Each frame waits for the page's next animation frame (the browser paces; a hidden page gets none),
  // after a still one first for an event or the next routine (idleSleep). The wait hands control back
  // to the page and resumes here (Asyncify), so the callers' stack, with the engine and this window,
  // lives on, and whatever follows the loop runs when it ends.
  while (frame()) NextAnimationFrame(impl_->idleSleep * 1000.0);
}

// The page's hook for a named target (see InstallPageHooks): false when there is none to press.
extern "C" EMSCRIPTEN_KEEPALIVE int tagfield_target_point(const char* name, float* xy) {
  if (!attached) return 0;
  Vec2 point;
  std::string why;
  if (!NamedTargetPoint(*attached, name, point, why)) return 0;
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  int w = 1, h = 1;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  xy[0] = point.x * static_cast<float>(cssWidth) / static_cast<float>(std::max(1, w));
  xy[1] =
      (static_cast<float>(h) - point.y) * static_cast<float>(cssHeight) / static_cast<float>(std::max(1, h));
  return 1;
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
