/*
 * Builds the player-facing texts for levels and maps from the level tables. LevelTitle and
 * LevelDescription clamp the level before any lookup, while the two map lines collect their levels
 * through LevelsOnMap. ModeTitle supplies the mode names for both titles and mode lists, so a
 * renamed mode changes in both places.
 */
#include "game/match/level_description.h"

#include <algorithm>
#include <vector>

#include "game/base/game_mode.h"
#include "game/base/level_tables.h"

namespace game {

namespace {
std::string ModeTitle(GameModeId mode) {
  switch (mode) {
    case GameModeId::NormalChaser:
      return "Chase";
    case GameModeId::NormalRunner:
      return "Run";
    case GameModeId::TeamSurvive:
      return "Team Survive";
    case GameModeId::FlagCapture:
      return "Flag Capture";
    case GameModeId::AreaSecure:
      return "Area Secure";
  }
  // Reached only for a value outside the five modes; with no default case, the compiler can warn
  // when a new mode lacks a title.
  return "";
}

// Only exactly 1 takes the singular: 1 gives "1 flag", 0 gives "0 flags".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string LevelTitle(int level) {
  const int l = ClampLevel(level);
  return "Level " + std::to_string(l) + ": " + ModeTitle(kLevelModes[static_cast<std::size_t>(l)]);
}

std::string LevelDescription(int level) {
  const std::size_t l = static_cast<std::size_t>(ClampLevel(level));
  const int chasers = TotChasers[l], runners = TotRunners[l];
  const int seconds = TimeCountDown[l], objects = ObjectsCountDown[l];
  std::string goal;
  switch (kLevelModes[l]) {
    case GameModeId::NormalChaser:
      // Counts the table's runners without the mode's extra ones, so this number can be lower than
      // the runner total in the closing line.
      goal = "Catch " + Plural(runners, "runner", "runners") + " within " + std::to_string(seconds) +
             " seconds.\nEvery runner you catch joins your side.";
      break;
    case GameModeId::NormalRunner:
      goal = "Stay free for " + std::to_string(seconds) + " seconds.\nOne touch of a chaser and you are out.";
      break;
    case GameModeId::TeamSurvive:
      goal = "Keep one runner free for " + std::to_string(seconds) +
             " seconds.\nTouch captured runners to free them.";
      break;
    case GameModeId::FlagCapture:
      goal = "Carry " + Plural(objects, "flag", "flags") +
             " to the submission points.\nA capture sends your flag back.";
      break;
    case GameModeId::AreaSecure:
      goal = "Secure " + Plural(objects, "area", "areas") + " by running through them.\nDo not get caught.";
      break;
  }
  // The tables leave the player out, so one is added to the side the player is on. With 3 chasers,
  // 20 runners and no extra runners, a chasing player reads "4 chasers against 20 runners", a
  // running one "3 chasers against 21 runners".
  const bool playerChases = RowOf(kLevelModes[l]).playerRole == 0;
  return goal + "\n" + Plural(chasers + (playerChases ? 1 : 0), "chaser", "chasers") + " against " +
         Plural(runners + RowOf(kLevelModes[l]).extraRunners + (playerChases ? 0 : 1), "runner", "runners");
}

}  // namespace game

namespace game {

namespace {
// Scans levels in ascending order, which gives MapLevelsLine its sorted list and MapModesLine its
// order of first appearance.
std::vector<int> LevelsOnMap(int map) {
  std::vector<int> levels;
  for (int l = kFirstLevel; l <= kLastLevel; ++l)
    if (LevelSettingsMaps[static_cast<std::size_t>(l)] == map) levels.push_back(l);
  return levels;
}
}  // namespace

std::string MapLevelsLine(int map) {
  const std::vector<int> levels = LevelsOnMap(map);
  if (levels.empty()) return "";
  std::string line = levels.size() == 1 ? "Level " : "Levels ";
  for (std::size_t i = 0; i < levels.size(); ++i) line += (i ? ", " : "") + std::to_string(levels[i]);
  return line;
}

std::string MapModesLine(int map, std::size_t lineChars) {
  std::vector<GameModeId> modes;
  for (int l : LevelsOnMap(map)) {
    const GameModeId m = kLevelModes[static_cast<std::size_t>(l)];
    // A linear search is enough for so few modes, and unlike a set it keeps the order in which
    // they first come.
    if (std::find(modes.begin(), modes.end(), m) == modes.end()) modes.push_back(m);
  }
  std::string text;
  // Index in `text` where the current line begins, so that only the characters since the last
  // break are measured.
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const std::string title = ModeTitle(modes[i]);
    if (i == 0) {
      text = title;
      continue;
    }
    text += ",";
    // The 1 is the space before the title. With `lineChars` 28, "Run, Area Secure," is 17 long,
    // and 17 + 1 + 12 for "Team Survive" makes 30, so it starts a new line; there "Flag Capture"
    // gives 13 + 1 + 12 = 26 and fits.
    if (text.size() - lineStart + 1 + title.size() > lineChars) {
      text += "\n";
      lineStart = text.size();
    } else {
      text += " ";
    }
    text += title;
  }
  return text;
}

}  // namespace game
