#pragma once
// The one rule for a player's name, at entry and wherever a stored name is read back: cleaned as any
// typed name is, without the characters the game's font cannot draw, and at most 16 characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

/// Most user-perceived characters a player name keeps.
inline constexpr std::size_t kPlayerNameMaxCharacters = 16;

/// `raw` as the game stores and shows it. `refused`, when given, is set to whether any character was
/// dropped because the font has no glyph for it (an emoji, a CJK character).
std::string CleanPlayerName(std::string_view raw, bool* refused = nullptr);

/// "5 / 16": how many characters of the most a name may have.
std::string NameCounter(std::string_view name);

}  // namespace game
