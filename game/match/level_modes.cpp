// The organizer's one set-up for every mode: the mode's row says what to clone, which pointers the
// player carries, which timer counts and which counter bar shows; the counts come from the level's
// row of the level tables.
#include <span>

#include "game/agents/agent_runner.h"
#include "game/match/level_organizer.h"

namespace game {

void LevelOrganizer::SetUpMode(const ModeRow& row) {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  const int chasers = TotChasers[s], runners = TotRunners[s];
  const bool playerRuns = row.playerRole == 1;

  CloneModeObjects(row.objects);
  PlayerRole = row.playerRole;
  CreatePlayers(chasers, runners);
  if (row.objects == ModeRow::Objects::Flags) {
    // Only the positions where a submission point was cloned: a runner sent to any other candidate
    // would carry its flag to an empty spot and wait there for good.
    const std::span<const engine::Vec3> cloned(FlagSubPoints.data(), AllFlagsSubmissions.size());
    for (const engine::Handle<AgentRunner>& role : runnerRoles_)
      if (role) role->AssignFlagSubPoints(cloned);
  }

  // In a normal mode the holder stays hidden: the player as chaser shows it itself.
  if (row.runnerPointers) SetDirPointers(playerParts_.runnerPointers, runnerPointers_);
  if (row.objects == ModeRow::Objects::Flags) {
    SetDirPointers(playerParts_.flagCollectionPointers, flagCollectionPointers_);
    SetDirPointers(playerParts_.flagSubmissionPointers, flagSubmissionPointers_);
  } else if (row.objects == ModeRow::Objects::Areas) {
    SetDirPointers(playerParts_.areaPointers, areaPointers_);
  }
  // Where the player runs, it is one of the runners to remove.
  TotalRunnersLeft = runners + (playerRuns ? 1 : 0);

  switch (row.timer) {
    case ModeRow::Timer::None:
      TimerType = 0;  // the other timer fields stay as they are
      SelectedCountDown = ObjectsCountDown[s];
      break;
    case ModeRow::Timer::Normal:
      SetupTimer(-1, static_cast<float>(TimeCountDown[s]), NormalModeTimer, NormalModeTimerText);
      SelectedCountDown = TimeCountDown[s];
      break;
    case ModeRow::Timer::Survival:
      SetupTimer(-1, static_cast<float>(TimeCountDown[s]), SurvivalModeTimer, SurvivalModeTimerText);
      SelectedCountDown = TimeCountDown[s];
      break;
  }

  switch (row.counter) {
    case ModeRow::Counter::None:
      CounterType = 0;  // the other counter fields stay as they are
      break;
    case ModeRow::Counter::Chasers:
      // Full exactly when no counted runner is left: every participant a chaser but the extras.
      SetupCounter(1, chasers + (playerRuns ? 0 : 1), chasers + runners + 1, TotalChasersBar,
                   TotalChasersBarT, TotalChasersText);
      break;
    case ModeRow::Counter::Flags:
      SetupCounter(1, 0, ObjectsCountDown[s], TotalFlagsBar, TotalFlagsBarT, TotalFlagsText);
      break;
    case ModeRow::Counter::Areas:
      SetupCounter(1, 0, ObjectsCountDown[s], TotalAreasBar, TotalAreasBarT, TotalAreasText);
      break;
  }
  FinalSettings();
}

}  // namespace game
