#pragma once
// The campaign's per-level rules: mode, head counts, timer and object goal of each of the 50 levels, and
// the build index of the map scene each level plays on. Fixed by design, not authored with a scene;
// the organizer, the menus and the results board all read these same tables.
#include <array>
#include <string_view>

namespace game {

/// The campaign runs from level 1 to kLastLevel; entry 0 of every table exists but is never played.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 50;
inline constexpr int kLevelTableSize = kLastLevel + 1;

/// The five level modes. A mode whose name begins with "Normal" is a normal mode.
inline constexpr std::string_view kNormalChaser = "NormalChaser";
inline constexpr std::string_view kNormalRunner = "NormalRunner";
inline constexpr std::string_view kTeamSurvive = "TeamSurvive";
inline constexpr std::string_view kFlagCapture = "FlagCapture";
inline constexpr std::string_view kAreaSecure = "AreaSecure";

/// Mode of each level.
inline constexpr std::array<std::string_view, kLevelTableSize> GameModes = {
    "NormalRunner", "NormalRunner", "NormalChaser", "AreaSecure",   "TeamSurvive",   // 0-4
    "FlagCapture",  "NormalChaser", "AreaSecure",   "TeamSurvive",  "NormalChaser",  // 5-9
    "FlagCapture",  "AreaSecure",   "TeamSurvive",  "NormalChaser", "FlagCapture",   // 10-14
    "NormalRunner", "AreaSecure",   "NormalRunner", "AreaSecure",   "TeamSurvive",   // 15-19
    "FlagCapture",  "NormalChaser", "AreaSecure",   "TeamSurvive",  "NormalChaser",  // 20-24
    "FlagCapture",  "AreaSecure",   "FlagCapture",  "TeamSurvive",  "AreaSecure",    // 25-29
    "FlagCapture",  "NormalRunner", "NormalChaser", "AreaSecure",   "TeamSurvive",   // 30-34
    "FlagCapture",  "NormalRunner", "NormalChaser", "FlagCapture",  "TeamSurvive",   // 35-39
    "FlagCapture",  "AreaSecure",   "NormalRunner", "FlagCapture",  "AreaSecure",    // 40-44
    "NormalChaser", "NormalRunner", "FlagCapture",  "TeamSurvive",  "AreaSecure",    // 45-49
    "FlagCapture",                                                                   // 50
};
/// Computer-controlled chasers of each level (the player comes on top).
inline constexpr std::array<int, kLevelTableSize> TotChasers = {
    1,  10, 10, 10, 10, 5,  10, 10, 10, 10,  // 0-9
    10, 10, 10, 15, 5,  10, 10, 10, 10, 10,  // 10-19
    10, 20, 10, 10, 15, 10, 10, 10, 20, 15,  // 20-29
    10, 10, 20, 15, 15, 15, 15, 25, 15, 20,  // 30-39
    15, 20, 20, 20, 25, 20, 30, 35, 30, 30,  // 40-49
    25,                                      // 50
};
/// Computer-controlled runners of each level ("NormalChaser" levels spawn 10 more).
inline constexpr std::array<int, kLevelTableSize> TotRunners = {
    1,  10, 10, 10, 5,  10, 15, 15, 8,  15,  // 0-9
    15, 10, 10, 10, 10, 15, 15, 20, 20, 10,  // 10-19
    20, 15, 20, 20, 20, 15, 20, 20, 15, 25,  // 20-29
    25, 20, 25, 25, 10, 25, 20, 25, 20, 10,  // 30-39
    25, 20, 15, 15, 15, 30, 15, 20, 10, 15,  // 40-49
    10,                                      // 50
};
/// Match timer of the timed modes, whole seconds.
inline constexpr std::array<int, kLevelTableSize> TimeCountDown = {
    0, 30,  60,  0,   30,  0,   60,  0,   60,  120,  // 0-9
    0, 0,   90,  120, 0,   90,  0,   120, 0,   120,  // 10-19
    0, 120, 0,   120, 150, 0,   0,   0,   120, 0,    // 20-29
    0, 120, 180, 0,   120, 0,   120, 180, 0,   180,  // 30-39
    0, 0,   120, 0,   0,   180, 180, 0,   180, 0,    // 40-49
    0,                                               // 50
};
/// Flags to submit ("FlagCapture") or areas to secure ("AreaSecure").
inline constexpr std::array<int, kLevelTableSize> ObjectsCountDown = {
    0,  0,  10, 5,  0,  5,  15, 8,  0,  15,  // 0-9
    10, 10, 0,  10, 10, 0,  12, 0,  15, 0,   // 10-19
    15, 15, 15, 0,  20, 15, 15, 15, 0,  20,  // 20-29
    15, 0,  25, 15, 0,  15, 0,  25, 20, 0,   // 30-39
    20, 20, 0,  20, 20, 30, 0,  25, 0,  30,  // 40-49
    30,                                      // 50
};
/// Build index of the map scene each level plays on (1 to 10).
inline constexpr std::array<int, kLevelTableSize> LevelSettingsMaps = {
    1,  1, 2, 3, 4,  2, 2, 3, 4,  6,   // 0-9
    7,  1, 5, 4, 3,  4, 6, 7, 8,  1,   // 10-19
    7,  3, 9, 8, 10, 6, 7, 4, 9,  10,  // 20-29
    2,  3, 5, 9, 6,  8, 4, 9, 1,  7,   // 30-39
    10, 3, 5, 9, 6,  8, 9, 7, 10, 1,   // 40-49
    4,                                 // 50
};

/// Number of map scenes; their build indices are 1 to kMapCount (0 is the main menu).
inline constexpr int kMapCount = 10;

/// A stored level number forced into 1..kLastLevel: below 1 gives 1, above kLastLevel gives
/// kLastLevel. The preferences file can be edited by hand, so nothing read from it may index the
/// tables unchecked.
constexpr int ClampLevel(int level) {
  return level < kFirstLevel ? kFirstLevel : (level > kLastLevel ? kLastLevel : level);
}

/// Build index of the map scene of `level` (clamped as above).
constexpr int MapOfLevel(int level) { return LevelSettingsMaps[ClampLevel(level)]; }

/// True for "NormalChaser" and "NormalRunner".
constexpr bool IsNormalMode(std::string_view mode) { return mode.starts_with("Normal"); }

}  // namespace game
