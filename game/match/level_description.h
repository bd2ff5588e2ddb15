#pragma once
// The start panel's description of each campaign level, written from the level tables.
#include <string>

namespace game {

/// Title line of level `level` ("Level 7: Flag Capture"); out-of-range levels read as the nearest.
std::string LevelTitle(int level);
/// What the player must do on level `level`, and against how many, in a few short lines.
std::string LevelDescription(int level);

}  // namespace game
