#pragma once
// Cleans a name a player typed before it is stored or shown (a name plate, a score board).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `raw` made safe to store and draw: invalid UTF-8 bytes and control characters dropped, blank
/// characters trimmed from both ends, each character cut to a sane size, then at most `maxCharacters`
/// user-perceived characters kept (whole characters only: a flag or a joined emoji is never split).
/// A name that is blank after cleaning gives "". Interior spaces are kept as typed.
std::string SanitizeName(std::string_view raw, std::size_t maxCharacters);

}  // namespace engine
