#include "engine/platform/sdl/sdl_text_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Event {
  enum Kind { kText, kComposition, kKey } kind;
  std::string text;
  int caret = 0;
  EditKey key = EditKey::kBackspace;
};

std::optional<EditKey> EditKeyOf(const SDL_KeyboardEvent& k) {
  const bool command = (k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;  // Ctrl on most desktops, Cmd on macOS
  switch (k.keysym.sym) {
    case SDLK_BACKSPACE:
      return EditKey::kBackspace;
    case SDLK_DELETE:
      return EditKey::kDelete;
    case SDLK_LEFT:
      return EditKey::kLeft;
    case SDLK_RIGHT:
      return EditKey::kRight;
    case SDLK_HOME:
      return EditKey::kHome;
    case SDLK_END:
      return EditKey::kEnd;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return EditKey::kSubmit;
    case SDLK_v:
      if (command) return EditKey::kPaste;
      return std::nullopt;
    case SDLK_PASTE:
      return EditKey::kPaste;
    default:
      return std::nullopt;
  }
}

class SdlTextInput final : public TextInputBackend {
 public:
  SdlTextInput() {
    // Compositions longer than 32 bytes then arrive whole (SDL_TEXTEDITING_EXT) instead of cut.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    Sync();
  }
  ~SdlTextInput() override {
    if (watching_ && SDL_WasInit(SDL_INIT_EVENTS)) SDL_DelEventWatch(&SdlTextInput::Watch, this);
  }

  // The engine's services exist before the window opens SDL's video system: requests are remembered
  // and applied by Sync once it runs.
  void Start(const ScreenRect& area) override {
    wanted_ = true;
    area_ = area;
    applied_.reset();
    Sync();
  }

  void SetArea(const ScreenRect& area) override {
    area_ = area;
    if (applied_ == true) ApplyArea();
  }

  void Stop() override {
    wanted_ = false;
    Sync();
  }

  std::string ClipboardText() override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    char* text = SDL_GetClipboardText();  // "" (never null) when empty, but be sure
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }

  void Poll(TextEntry& entry) override {
    Sync();
    {
      std::lock_guard lock(mutex_);
      delivering_.swap(pending_);
    }
    for (const Event& e : delivering_) {
      switch (e.kind) {
        case Event::kText:
          entry.OnText(e.text);
          break;
        case Event::kComposition:
          entry.OnComposition(e.text, e.caret);
          break;
        case Event::kKey:
          entry.OnEditKey(e.key);
          break;
      }
    }
    delivering_.clear();
  }

 private:
  // SDL calls watches as events are queued, on the thread that queues them (on Android the app's UI
  // thread): copy and return, touch nothing else.
  static int SDLCALL Watch(void* self, SDL_Event* event) {
    static_cast<SdlTextInput*>(self)->Queue(*event);
    return 1;
  }

  // Brings SDL in line with what was asked: the event watch while the event system runs (SDL_Quit
  // forgets watches), text input on or off while the video system runs. Desktops start text input
  // with the video system; it is stopped until a field wants it, so an IME does not swallow game keys.
  void Sync() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
      watching_ = false;
    } else if (!watching_) {
      SDL_AddEventWatch(&SdlTextInput::Watch, this);
      watching_ = true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      applied_.reset();
      return;
    }
    if (applied_ == wanted_) return;
    if (wanted_) {
      ApplyArea();
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
    applied_ = wanted_;
  }

  void ApplyArea() {
    if (area_.Empty()) return;
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    // Our rectangles are drawable pixels from the bottom left; SDL wants window units from the top left.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return;
    const float sx = static_cast<float>(ww) / static_cast<float>(dw);
    const float sy = static_cast<float>(wh) / static_cast<float>(dh);
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(area_.x * sx));
    r.y = static_cast<int>(std::lround((static_cast<float>(dh) - area_.y - area_.height) * sy));
    r.w = std::max(1, static_cast<int>(std::lround(area_.width * sx)));
    r.h = std::max(1, static_cast<int>(std::lround(area_.height * sy)));
    SDL_SetTextInputRect(&r);
  }

  void Queue(const SDL_Event& e) {
    Event out{};
    switch (e.type) {
      case SDL_TEXTINPUT:
        out.kind = Event::kText;
        out.text = e.text.text;
        break;
      case SDL_TEXTEDITING:
        out.kind = Event::kComposition;
        out.text = e.edit.text;
        out.caret = e.edit.start;
        break;
      case SDL_TEXTEDITING_EXT:
        out.kind = Event::kComposition;
        out.text = e.editExt.text ? e.editExt.text : "";
        out.caret = e.editExt.start;
        break;
      case SDL_KEYDOWN: {
        const auto key = EditKeyOf(e.key);
        if (!key) return;
        out.kind = Event::kKey;
        out.key = *key;
        break;
      }
      default:
        return;
    }
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(out));
  }

  bool wanted_ = false;
  std::optional<bool> applied_;  // unknown until the video system runs
  bool watching_ = false;
  ScreenRect area_;
  std::mutex mutex_;
  std::vector<Event> pending_;     // guarded by mutex_
  std::vector<Event> delivering_;  // main thread only
};

}  // namespace

std::unique_ptr<TextInputBackend> MakeSdlTextInput() { return std::make_unique<SdlTextInput>(); }

}  // namespace engine
