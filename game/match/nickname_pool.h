#pragma once
// The agents' nicknames.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr int kNicknameCount = 56;

/// The fixed pool, in its fixed order: 56 distinct names of 6 to 8 letters and digits, a few with
/// one of '#', '-', '_' or '!'.
extern const std::array<std::string_view, kNicknameCount> kNicknames;

/// Grows `names` (a shuffled pool) to at least `seats` entries. A level can seat more participants
/// than the pool holds (60 agents and the player); seat k beyond the pool takes the name of seat
/// k mod 56 followed by a space and k / 56 + 1 ("Blaze77 2"). Pool names hold no space, so every
/// seat's name stays distinct from every other.
void ExtendNames(std::vector<std::string>& names, int seats);

}  // namespace game
