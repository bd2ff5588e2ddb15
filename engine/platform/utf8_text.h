#pragma once
// UTF-8 text as a player types and sees it: invalid bytes and control characters removed, and counted
// in user-perceived characters (extended grapheme clusters: "é" written as e + accent, a flag, or a
// family emoji joined with zero-width joiners each count as one).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// A cluster with more code points than this is cut down to it: no real character needs more, and
/// stacks of hundreds of combining marks would otherwise make one "character" of any size.
inline constexpr std::size_t kMaxCodePointsPerCharacter = 16;

/// Characters that text entry and names never keep: C0 and C1 controls, DEL, the line and paragraph
/// separators, and the bidirectional embedding, override and isolate controls (they reorder the text
/// that follows them on screen). Zero-width joiners and variation selectors are kept: emoji need them.
bool IsDroppedControl(char32_t c);

/// True for blank code points trimmed from the ends of a name: Unicode White_Space and invisible
/// format characters (zero-width space, joiners, byte order mark, ...).
bool IsBlank(char32_t c);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValid(std::string_view text);

/// `text` with every byte that is not part of a well-formed sequence removed, and with every control
/// character (IsDroppedControl) removed. The result is valid UTF-8.
std::string Clean(std::string_view text);

/// Number of user-perceived characters in valid UTF-8 `text`.
std::size_t CountCharacters(std::string_view text);

/// Byte offset of the next character boundary after `pos` (text.size() at the end). `pos` must be a
/// character boundary of valid UTF-8 `text`.
std::size_t NextBoundary(std::string_view text, std::size_t pos);
/// Byte offset of the character boundary before `pos` (0 at the start).
std::size_t PreviousBoundary(std::string_view text, std::size_t pos);
/// The smallest character boundary at or after byte `pos`.
std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t pos);

/// Byte length of the first `count` characters of valid UTF-8 `text` (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t count);

/// `text` with each character cut to kMaxCodePointsPerCharacter code points. When `trackedPos` is
/// given, the byte offset it holds is moved to the same place in the result.
std::string LimitCharacterSize(std::string_view text, std::size_t* trackedPos = nullptr);

}  // namespace engine::utf8
