#pragma once
// The five level modes as the code knows them, and what each one sets up: one row a mode, read by
// the organizer's set-up and by the map checks. The mode names are strings only where they leave
// the code (the "GameMode" preference, the summary) and in the designers' level table.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/base/level_tables.h"

namespace game {

enum class GameModeId : std::uint8_t { NormalChaser, NormalRunner, TeamSurvive, FlagCapture, AreaSecure };

/// The mode's name: "NormalChaser", "NormalRunner", "TeamSurvive", "FlagCapture", "AreaSecure".
constexpr std::string_view GameModeName(GameModeId mode) {
  constexpr std::array<std::string_view, 5> kNames = {kNormalChaser, kNormalRunner, kTeamSurvive,
                                                      kFlagCapture, kAreaSecure};
  return kNames[static_cast<std::size_t>(mode)];
}

/// The mode called `name`, or nothing for a name that is none of the five.
constexpr std::optional<GameModeId> ParseGameMode(std::string_view name) {
  for (GameModeId mode : {GameModeId::NormalChaser, GameModeId::NormalRunner, GameModeId::TeamSurvive,
                          GameModeId::FlagCapture, GameModeId::AreaSecure})
    if (GameModeName(mode) == name) return mode;
  return std::nullopt;
}

/// Mode of each level, from the level table (a name that is no mode fails the build here).
inline constexpr std::array<GameModeId, kLevelTableSize> kLevelModes = [] {
  std::array<GameModeId, kLevelTableSize> modes{};
  for (std::size_t level = 0; level < modes.size(); ++level)
    modes[level] = ParseGameMode(GameModes[level]).value();
  return modes;
}();

constexpr bool IsNormalMode(GameModeId mode) {
  return mode == GameModeId::NormalChaser || mode == GameModeId::NormalRunner;
}

/// Flags and areas: this many more are cloned than the level asks for.
inline constexpr int kExtraObjects = 5;

/// What a mode sets up. The counts come from the level's row of the level tables.
struct ModeRow {
  enum class Objects : std::uint8_t { None, Flags, Areas };           ///< cloned before the participants
  enum class Timer : std::uint8_t { None, Normal, Survival };         ///< which timer display counts down
  enum class Counter : std::uint8_t { None, Chasers, Flags, Areas };  ///< which counter bar shows

  GameModeId mode;
  int playerRole;       ///< 0 the player is a chaser, 1 a runner
  int extraRunners;     ///< runner agents on top of the level's count, never counted
  Objects objects;      ///< also the pointers hooked onto the player after the runners'
  bool runnerPointers;  ///< the runners' pointers are hooked onto the player
  Timer timer;          ///< a timed mode counts seconds down; the others count objects
  Counter counter;
};

/// One row a mode, in the order of GameModeId.
inline constexpr std::array<ModeRow, 5> kModeRows = {{
    {GameModeId::NormalChaser, 0, 10, ModeRow::Objects::None, true, ModeRow::Timer::Normal,
     ModeRow::Counter::Chasers},
    {GameModeId::NormalRunner, 1, 0, ModeRow::Objects::None, false, ModeRow::Timer::Normal,
     ModeRow::Counter::Chasers},
    {GameModeId::TeamSurvive, 1, 0, ModeRow::Objects::None, true, ModeRow::Timer::Survival,
     ModeRow::Counter::None},
    {GameModeId::FlagCapture, 1, 0, ModeRow::Objects::Flags, true, ModeRow::Timer::None,
     ModeRow::Counter::Flags},
    {GameModeId::AreaSecure, 1, 0, ModeRow::Objects::Areas, true, ModeRow::Timer::None,
     ModeRow::Counter::Areas},
}};

constexpr const ModeRow& RowOf(GameModeId mode) { return kModeRows[static_cast<std::size_t>(mode)]; }

}  // namespace game
