#pragma once
// A text-entry field on a scene object: the text the player types into it, its caret and the IME's
// composition. Drawing it (a 3D text, a caret mark) is the owner's business.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/screen_rect.h"
#include "engine/platform/text_buffer.h"

namespace engine {

class TextEntry;

/// Takes the keyboard through the engine's TextEntry; gives it back when disabled, deactivated or
/// destroyed, so a closed panel never keeps the on-screen keyboard up.
class TextField : public Component {
 public:
  /// `maxCharacters`: most user-perceived characters the field holds; 0 for no limit.
  explicit TextField(std::size_t maxCharacters = 0) : buffer_(maxCharacters) {}

  /// Take the keyboard each time the field becomes enabled (its panel opens).
  bool TakeKeyboardOnEnable = false;
  /// Where the field is drawn (pixels, bottom-left origin), for the on-screen keyboard and the IME.
  ScreenRect Area;

  const std::string& Text() const { return buffer_.Text(); }
  /// Caret as a byte offset into Text(); the composition, if any, is drawn there.
  std::size_t Caret() const { return buffer_.Caret(); }
  const TextBuffer& Buffer() const { return buffer_; }
  /// Replaces the text (cleaned, cut to the limit); caret to the end; ends any composition.
  void SetText(std::string_view text);
  void SetMaxCharacters(std::size_t maxCharacters);

  /// The IME's uncommitted text (not part of Text()) and its caret in code points.
  const std::string& Composition() const { return composition_; }
  int CompositionCaret() const { return compositionCaret_; }

  /// Takes the keyboard from any other field. Does nothing unless the field is active and enabled and
  /// its engine has a TextEntry. Returns whether the field has the keyboard.
  bool TakeKeyboard();
  void ReleaseKeyboard();
  bool HasKeyboard() const;

  /// True once for each Enter (the on-screen keyboard's Done) since the last call.
  bool ConsumeSubmit();
  /// Advances with every change of text, caret or composition: a display redraws when it differs.
  std::uint32_t Revision() const { return revision_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TextEntry;
  TextEntry* Service() const;
  TextBuffer& Edit() {
    ++revision_;
    return buffer_;
  }
  void SetComposition(std::string_view text, int caret);
  void Submit() { ++pendingSubmits_; }

  TextBuffer buffer_;
  std::string composition_;
  int compositionCaret_ = 0;
  int pendingSubmits_ = 0;
  std::uint32_t revision_ = 0;
};

}  // namespace engine
