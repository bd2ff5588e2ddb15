/*
 * Decodes UTF-8 with utf8proc to validate, clean, measure and cut text. Decode steps over single
 * code points, and ForEachCharacter groups them into clusters for the counting, boundary and
 * cutting functions, whose callbacks can end the scan early. Nothing is cached, so those functions
 * scan from byte 0 and cost time linear in the bytes passed.
 */
#include "engine/platform/utf8_text.h"

#include <utf8proc.h>

namespace engine::utf8 {

namespace {

struct Decoded {
  char32_t c;
  std::size_t length;  // bytes
  bool valid;
};

// Needs pos < text.size(); the returned length is at least 1, so loops that add it to their
// position end.
Decoded Decode(std::string_view text, std::size_t pos) {
  utf8proc_int32_t c = 0;
  const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                  static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  if (n <= 0) return {0xFFFD, 1, false};  // one bad byte; callers skip or count it alone
  return {static_cast<char32_t>(c), static_cast<std::size_t>(n), true};
}

// Calls f(start, end) for each character (extended grapheme cluster) in order; f returns false to stop.
template <class F>
void ForEachCharacter(std::string_view text, F&& f) {
  if (text.empty()) return;
  Decoded d = Decode(text, 0);
  char32_t prev = d.c;
  std::size_t start = 0, pos = d.length;
  // Carries context that one pair of code points lacks: four regional indicators in a row must
  // split into two flags.
  utf8proc_int32_t state = 0;
  while (pos < text.size()) {
    d = Decode(text, pos);
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(prev),
                                         static_cast<utf8proc_int32_t>(d.c), &state)) {
      if (!f(start, pos)) return;
      start = pos;
      state = 0;  // allowed after a break, and keeps each cluster independent of the text before it
    }
    prev = d.c;
    pos += d.length;
  }
  // No break follows the last cluster inside the loop, so it is reported here.
  f(start, text.size());
}

}  // namespace

bool IsDroppedControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool IsBlank(char32_t c) {
  if (c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
      c == 0x3000 || c == 0x3164 || c == 0xFFA0 || c == 0x115F || c == 0x1160)
    return true;  // White_Space, plus the Hangul fillers that draw as nothing
  // Tab and the line breaks, also White_Space, are caught here as controls.
  if (IsDroppedControl(c)) return true;
  return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CF;
}

bool IsValid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = Decode(text, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

std::string Clean(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = Decode(text, pos);
    // A bad byte advances the scan by one, so the valid character behind it survives: 'a', 0xFF,
    // 'b' becomes "ab".
    if (d.valid && !IsDroppedControl(d.c)) out.append(text.substr(pos, d.length));
    pos += d.length;
  }
  return out;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t n = 0;
  ForEachCharacter(text, [&](std::size_t, std::size_t) {
    ++n;
    return true;
  });
  return n;
}

std::size_t NextBoundary(std::string_view text, std::size_t pos) {
  std::size_t next = text.size();
  ForEachCharacter(text, [&](std::size_t, std::size_t end) {
    // Strictly greater than pos, so a boundary never returns itself; at the end no cluster
    // qualifies and next stays text.size().
    if (end <= pos) return true;
    next = end;
    return false;
  });
  return next;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t pos) {
  std::size_t previous = 0;
  ForEachCharacter(text, [&](std::size_t start, std::size_t) {
    if (start >= pos) return false;
    previous = start;
    return true;
  });
  return previous;
}

// Unlike NextBoundary, accepts a pos inside a cluster and returns pos itself when it is a
// boundary. With "e" plus a two-byte accent, then "x", pos 1 gives 3 and pos 3 gives 3.
std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t pos) {
  if (pos == 0) return 0;
  std::size_t at = text.size();
  ForEachCharacter(text, [&](std::size_t start, std::size_t end) {
    if (start >= pos) {
      at = start;
      return false;
    }
    if (end >= pos) {
      at = end;
      return false;
    }
    return true;
  });
  return at;
}

std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  // Without this exit the callback would stop after the first character and return its length.
  if (count == 0) return 0;
  std::size_t bytes = text.size(), seen = 0;
  ForEachCharacter(text, [&](std::size_t, std::size_t end) {
    if (++seen < count) return true;
    bytes = end;
    return false;
  });
  return bytes;
}

// For "e" plus 19 two-byte accents (39 bytes), the first 16 code points are kept, 1 + 15 * 2 = 31
// bytes. A tracked offset of 5 stays 5, while 35 lies in the removed part and moves to 31.
std::string LimitCharacterSize(std::string_view text, std::size_t* trackedPos) {
  std::string out;
  out.reserve(text.size());
  const std::size_t tracked = trackedPos ? *trackedPos : 0;
  std::size_t movedTo = tracked;
  ForEachCharacter(text, [&](std::size_t start, std::size_t end) {
    std::size_t keep = start;
    for (std::size_t n = 0; keep < end && n < kMaxCodePointsPerCharacter; ++n)
      keep += Decode(text, keep).length;
    if (keep > end) keep = end;
    // An offset between two clusters matches both, and both give the same result: the end of the
    // first kept part is where the second begins.
    if (tracked >= start && tracked <= end)
      movedTo = out.size() + (tracked < keep ? tracked - start : keep - start);
    out.append(text.substr(start, keep - start));
    return true;
  });
  if (trackedPos) *trackedPos = text.empty() ? 0 : movedTo;
  return out;
}

}  // namespace engine::utf8
