#pragma once
// Writes the player record as an MS-NRBF stream: the header, the class with its members and types, the
// values and the arrays, in the order a reader of the format expects.
#include <cstdint>
#include <vector>

#include "game/progress/player_details.h"

namespace game {

/// The record's bytes: header, library, class record with member names and types, the four scalars,
/// references 3..6 to the four Int32 arrays (any lengths), the arrays, message end. The first-run
/// record comes out as exactly 450 bytes.
std::vector<std::uint8_t> WritePlayerDetails(const PlayerDetails& details);

}  // namespace game
