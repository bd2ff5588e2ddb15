#pragma once
// The start panel's description of each campaign level, and the levels list's of each map, written
// from the level tables.
#include <cstddef>
#include <string>

namespace game {

/// Title line of level `level` ("Level 7: Flag Capture"); out-of-range levels read as the nearest.
std::string LevelTitle(int level);
/// What the player must do on level `level`, and against how many, in a few short lines.
std::string LevelDescription(int level);

/// The campaign levels map `map` (1..10) plays, in order: "Levels 1, 11, 19, 38, 49" ("Level 12" for
/// one; "" for none).
std::string MapLevelsLine(int map);
/// The modes of those levels, each once in the order they first come: "Run, Area Secure, Team
/// Survive, Flag Capture", broken onto a new line before a line would pass `lineChars` characters.
std::string MapModesLine(int map, std::size_t lineChars);

}  // namespace game
