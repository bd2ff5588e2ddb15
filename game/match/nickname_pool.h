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

inline constexpr int kExtraNicknameCount = 24;
/// More names of the same form, none in the pool, for the seats beyond it: the largest levels seat
/// 60 agents and the player, and a name repeated with a number reads as the same participant twice.
extern const std::array<std::string_view, kExtraNicknameCount> kExtraNicknames;

/// Grows `names` (a shuffled pool) to at least `seats` entries. Seat 56 + j takes kExtraNicknames[j]
/// (in order: the shuffle of the pool is left as it was); a seat k past those takes the name of
/// seat k mod 56 followed by a space and k / 56 + 1 ("Blaze77 3"). No name holds a space, so every
/// seat's name stays distinct from every other.
void ExtendNames(std::vector<std::string>& names, int seats);

}  // namespace game
