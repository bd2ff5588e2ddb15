#pragma once
// The text-entry service of one engine: which field has the keyboard, the platform's keyboard (the
// on-screen one on phones, IME composition on desktops), and the typed text, editing keys and paste
// routed to that field.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/platform/screen_rect.h"
#include "engine/platform/text_field.h"

namespace engine {

class Engine;
class TextEntry;

/// Editing keys a platform reports while text input runs.
enum class EditKey { kBackspace, kDelete, kLeft, kRight, kHome, kEnd, kSubmit, kPaste };

/// The platform side of text entry (SDL, headless). Owned by its TextEntry.
class TextInputBackend {
 public:
  virtual ~TextInputBackend() = default;
  /// Starts text input: shows the on-screen keyboard on phones, enables the IME on desktops. `area`
  /// is where the field is drawn, so the keyboard and the IME's candidate list keep clear of it.
  virtual void Start(const ScreenRect& area) = 0;
  /// Moves the area while input runs (another field took the keyboard).
  virtual void SetArea(const ScreenRect& area) = 0;
  /// Stops text input and hides the on-screen keyboard.
  virtual void Stop() = 0;
  /// The system clipboard's text ("" when it holds none).
  virtual std::string ClipboardText() = 0;
  /// Hands every event received since the last call to `entry` (OnText, OnComposition, OnEditKey),
  /// in the order the player made them. Called on the main thread.
  virtual void Poll(TextEntry& entry) = 0;
};

/// Added to an Engine with AddTextEntry(); owned by it. Its BeginFrame hands the platform's events to
/// the field with the keyboard before any Update reads the field. At most one field has the keyboard.
class TextEntry final : public System {
 public:
  explicit TextEntry(std::unique_ptr<TextInputBackend> backend);
  ~TextEntry() override;

  /// The service of `engine`, or nullptr when none was added.
  static TextEntry* Find(const Engine& engine);
  /// The service of the current engine, or nullptr.
  static TextEntry* Current();

  /// The field that has the keyboard, or nullptr.
  TextField* Focused() const { return focused_.Get(); }
  /// Gives the keyboard to `field` (taking it from any other field) and starts text input. Fields do
  /// this through TextField::TakeKeyboard.
  void Focus(TextField& field);
  /// Takes the keyboard back from `field` if it has it, and stops text input.
  void Release(TextField& field);

  /// Types `text` into the field that has the keyboard as a player would (the touch script's `text`
  /// verb, tests, the autoplay bot): a line break presses Enter, other control characters are dropped.
  /// Returns false, typing nothing, when no field has the keyboard.
  bool Type(std::string_view text);

  /// Events from the backend (and tests), applied at once to the field that has the keyboard; ignored
  /// when none has it. OnText commits text (ending any composition).
  void OnText(std::string_view text);
  /// The IME's text being composed, not yet committed, and its caret in code points; "" ends it.
  void OnComposition(std::string_view text, int caret);
  /// While a composition runs, editing keys belong to the IME and are ignored here.
  void OnEditKey(EditKey key);

  void BeginFrame(float deltaTime) override;

  TextInputBackend& Backend() { return *backend_; }

 private:
  std::unique_ptr<TextInputBackend> backend_;
  Handle<TextField> focused_;
  bool started_ = false;
};

/// Creates the service over `backend` and adds it to `engine`.
TextEntry& AddTextEntry(Engine& engine, std::unique_ptr<TextInputBackend> backend);

}  // namespace engine
