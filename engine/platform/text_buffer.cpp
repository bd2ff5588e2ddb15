#include "engine/platform/text_buffer.h"

#include <algorithm>

#include "engine/platform/utf8_text.h"

namespace engine {

namespace {

bool Fits(std::string_view text, std::size_t maxCharacters) {
  return text.size() <= TextBuffer::kMaxBytes &&
         (maxCharacters == 0 || utf8::CountCharacters(text) <= maxCharacters);
}

// Longest prefix of `text` (valid UTF-8) of at most `maxBytes` bytes that ends on a character
// boundary, so a cut never leaves half a flag or half a joined emoji.
std::string_view CutBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = utf8::BoundaryAtOrAfter(text, maxBytes);
  if (end > maxBytes) end = utf8::PreviousBoundary(text, end);
  return text.substr(0, end);
}

}  // namespace

std::size_t TextBuffer::CharacterCount() const { return utf8::CountCharacters(text_); }

void TextBuffer::SetMaxCharacters(std::size_t maxCharacters) {
  maxCharacters_ = maxCharacters;
  if (maxCharacters_ == 0) return;
  text_.resize(utf8::PrefixBytes(text_, maxCharacters_));
  caret_ = std::min(caret_, text_.size());
}

void TextBuffer::SetText(std::string_view text) {
  const std::string clean = utf8::LimitCharacterSize(utf8::Clean(text));
  std::string_view kept = CutBytes(clean, kMaxBytes);
  if (maxCharacters_) kept = kept.substr(0, utf8::PrefixBytes(kept, maxCharacters_));
  text_.assign(kept);
  caret_ = text_.size();
}

bool TextBuffer::Insert(std::string_view text) {
  const std::string clean = utf8::Clean(text);
  if (clean.empty()) return false;
  const std::string_view before = std::string_view(text_).substr(0, caret_);
  const std::string_view after = std::string_view(text_).substr(caret_);
  // Try the whole insertion, then ever fewer of its characters. An inserted character can join the
  // one beside it (an accent, a second flag letter), so the limit is checked on the joined text.
  const std::size_t room = kMaxBytes - std::min(kMaxBytes, text_.size());
  std::string_view piece = CutBytes(clean, room);
  if (maxCharacters_) piece = piece.substr(0, utf8::PrefixBytes(piece, maxCharacters_));
  std::string candidate;
  while (!piece.empty()) {
    candidate.assign(before).append(piece).append(after);
    std::size_t caret = before.size() + piece.size();
    candidate = utf8::LimitCharacterSize(candidate, &caret);
    if (Fits(candidate, maxCharacters_)) {
      text_ = std::move(candidate);
      caret_ = utf8::BoundaryAtOrAfter(text_, caret);
      return true;
    }
    piece = piece.substr(0, utf8::PreviousBoundary(piece, piece.size()));
  }
  return false;
}

bool TextBuffer::Backspace() {
  if (caret_ == 0) return false;
  const std::size_t start = utf8::PreviousBoundary(text_, caret_);
  text_.erase(start, caret_ - start);
  // Removing a character can join its neighbours into one (two flag letters): stay on a boundary.
  caret_ = utf8::BoundaryAtOrAfter(text_, start);
  return true;
}

bool TextBuffer::Delete() {
  if (caret_ >= text_.size()) return false;
  const std::size_t end = utf8::NextBoundary(text_, caret_);
  text_.erase(caret_, end - caret_);
  caret_ = utf8::BoundaryAtOrAfter(text_, caret_);
  return true;
}

void TextBuffer::MoveLeft() { caret_ = utf8::PreviousBoundary(text_, caret_); }

void TextBuffer::MoveRight() { caret_ = utf8::NextBoundary(text_, caret_); }

void TextBuffer::Clear() {
  text_.clear();
  caret_ = 0;
}

}  // namespace engine
