#include "engine/platform/name_sanitizer.h"

#include <utf8proc.h>

#include "engine/platform/utf8_text.h"

namespace engine {

namespace {

// True when every code point of the character text[start, end) is blank.
bool BlankCharacter(std::string_view text, std::size_t start, std::size_t end) {
  for (std::size_t pos = start; pos < end;) {
    utf8proc_int32_t c = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                    static_cast<utf8proc_ssize_t>(end - pos), &c);
    if (n <= 0) return false;
    if (!utf8::IsBlank(static_cast<char32_t>(c))) return false;
    pos += static_cast<std::size_t>(n);
  }
  return true;
}

// Trims by whole characters, so a trailing tag or joiner inside a flag or emoji is never cut away.
std::string_view TrimBlank(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t next = utf8::NextBoundary(text, start);
    if (!BlankCharacter(text, start, next)) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    const std::size_t previous = utf8::PreviousBoundary(text, end);
    if (!BlankCharacter(text, previous, end)) break;
    end = previous;
  }
  return text.substr(start, end - start);
}

}  // namespace

std::string SanitizeName(std::string_view raw, std::size_t maxCharacters) {
  const std::string clean = utf8::LimitCharacterSize(utf8::Clean(raw));
  std::string_view name = TrimBlank(clean);
  name = name.substr(0, utf8::PrefixBytes(name, maxCharacters));
  return std::string(TrimBlank(name));  // the cut may have left a space at the end
}

}  // namespace engine
