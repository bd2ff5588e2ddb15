/*
 * Builds the text byte by byte, so the cut and the escapes count bytes, not characters.
 */
#include "engine/core/quoted.h"

#include <cstdio>

namespace engine {

std::string Quoted(std::string_view text, std::size_t maxBytes) {
  const bool cut = text.size() > maxBytes;
  if (cut) text = text.substr(0, maxBytes);
  std::string out = "\"";
  // Unsigned, so byte 0xE9 prints as \xE9 without sign extension.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  out += cut ? "...\"" : "\"";
  return out;
}

}  // namespace engine
