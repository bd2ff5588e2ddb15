#pragma once
// The editable text of one entry field: valid UTF-8 with a caret, edited by whole user-perceived
// characters, within a length limit.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The text is always valid UTF-8 without control characters; the caret is always on a character
/// boundary. Edits that would break either rule are cleaned (bad bytes and controls dropped), and text
/// beyond the limit is not inserted.
class TextBuffer {
 public:
  /// A field refuses more than this many bytes whatever its character limit: a paste of a whole
  /// document must not become a name.
  static constexpr std::size_t kMaxBytes = 4096;

  /// `maxCharacters`: most user-perceived characters the text may hold; 0 for no limit.
  explicit TextBuffer(std::size_t maxCharacters = 0) : maxCharacters_(maxCharacters) {}

  const std::string& Text() const { return text_; }
  /// Caret as a byte offset into Text().
  std::size_t Caret() const { return caret_; }
  std::size_t CharacterCount() const;
  std::size_t MaxCharacters() const { return maxCharacters_; }
  /// Shortens the text to the new limit if needed (caret kept inside it).
  void SetMaxCharacters(std::size_t maxCharacters);

  /// Replaces the whole text (cleaned and cut to the limit); the caret goes to the end.
  void SetText(std::string_view text);
  /// Inserts at the caret and moves the caret after what was inserted. Of text that would pass the
  /// limit, only the whole characters that fit go in. Returns false when nothing could be inserted.
  bool Insert(std::string_view text);
  /// Removes the character before the caret (a whole flag or joined emoji, an accented letter with its
  /// accent). False at the start.
  bool Backspace();
  /// Removes the character after the caret. False at the end.
  bool Delete();
  void MoveLeft();
  void MoveRight();
  void MoveHome() { caret_ = 0; }
  void MoveEnd() { caret_ = text_.size(); }
  void Clear();

 private:
  std::string text_;
  std::size_t caret_ = 0;
  std::size_t maxCharacters_;
};

}  // namespace engine
