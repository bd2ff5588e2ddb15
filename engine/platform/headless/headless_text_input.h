#pragma once
// Text entry without a window: no keyboard to show, a clipboard held in memory, and events queued by
// tests. The touch script types through TextEntry::Type instead.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/text_entry.h"

namespace engine {

class HeadlessTextInput final : public TextInputBackend {
 public:
  /// Whether text input runs (the keyboard would be up), and where the field said it is.
  bool Active() const { return active_; }
  const ScreenRect& Area() const { return area_; }
  int StartCount() const { return starts_; }
  void SetClipboard(std::string text) { clipboard_ = std::move(text); }

  /// Queued as a platform would between frames; delivered by the next Poll, in order.
  void PushText(std::string text) { queued_.emplace_back(Text{std::move(text)}); }
  void PushComposition(std::string text, int caret) {
    queued_.emplace_back(Composition{std::move(text), caret});
  }
  void PushKey(EditKey key) { queued_.emplace_back(key); }

  void Start(const ScreenRect& area) override;
  void SetArea(const ScreenRect& area) override { area_ = area; }
  void Stop() override { active_ = false; }
  std::string ClipboardText() override { return clipboard_; }
  void Poll(TextEntry& entry) override;

 private:
  struct Text {
    std::string text;
  };
  struct Composition {
    std::string text;
    int caret;
  };
  std::vector<std::variant<Text, Composition, EditKey>> queued_;
  bool active_ = false;
  ScreenRect area_;
  int starts_ = 0;
  std::string clipboard_;
};

inline std::unique_ptr<HeadlessTextInput> MakeHeadlessTextInput() {
  return std::make_unique<HeadlessTextInput>();
}

}  // namespace engine
