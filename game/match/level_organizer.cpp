/*
 * Prepares a level as soon as its scene is built: it settles the level number and mode, gathers
 * the spawn and route positions, and checks the scene against the level tables. If the check
 * passes, the mode's row goes to SetUpMode, which clones everything and then comes back here to
 * store the timer and counter choices and show the start panel. Names and point lists must be
 * filled before SetUpPlayer, because the check reads their totals and spawning indexes them. If
 * the check fails, SetUpError says why and nothing is cloned.
 */
#include "game/match/level_organizer.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "game/base/pref_keys.h"
#include "game/base/shuffle.h"
#include "game/match/nickname_pool.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"

namespace game {

std::vector<engine::Vec3> ChildPositions(const engine::Object* holder) {
  std::vector<engine::Vec3> out;
  // A holder the scene did not wire counts as zero points, so PointsSuffice reports a shortage
  // instead of a null being followed.
  if (!holder) return out;
  const engine::Transform& t = holder->GetTransform();
  out.reserve(static_cast<std::size_t>(t.ChildCount()));
  for (const engine::Transform* child : t.Children()) out.push_back(child->Position());
  return out;
}

std::vector<engine::Vec3> LevelOrganizer::ShuffleArray(std::vector<engine::Vec3>& NewArray) {
  ShuffleInPlace(std::span<engine::Vec3>(NewArray));
  return NewArray;
}

engine::Object* LevelOrganizer::SpawnedPlayer() const { return Player.Get(); }
game::PlayerScript* LevelOrganizer::SpawnedPlayerScript() const { return PlayerScript.Get(); }

void LevelOrganizer::Awake() {
  LevOrgScript = this;
  Live = this;

  // A missing or tampered value reads as the nearest valid level: it indexes the tables.
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  LevelSettingsSeq = storage ? ReadLevelSettingsSeq(storage->GetPrefs()) : kFirstLevel;
  // A level picked from the list takes precedence over the saved one; 0 or less means none was
  // picked.
  if (const SaveLoadData* data = SaveLoadData::SaveLoadDataScript.Get(); data && data->FreePlayLevel > 0)
    LevelSettingsSeq = data->FreePlayLevel;  // a map opened from the levels list
  // The picked level has passed no range check yet, so the clamp comes after both sources.
  LevelSettingsSeq = ClampLevel(LevelSettingsSeq);
  GameMode = kLevelModes[static_cast<std::size_t>(LevelSettingsSeq)];
  // The agents and the player read the mode from the preferences on their first frame.
  if (storage) storage->GetPrefs().SetString(kPrefGameMode, std::string(GameModeName(GameMode)));

  CreateRandomNames();

  // Left in child order here: each agent's spawn reshuffles this list for its own route.
  RoutePointsPos = ChildPositions(RoutePointsObj.Get());
  TotalRoutePoints = static_cast<int>(RoutePointsPos.size());
  ChaserPoints = ChildPositions(ChaserPointsObj.Get());
  TotalChaserPoints = static_cast<int>(ChaserPoints.size());
  // CreatePlayers takes entries from the front, so the shuffle gives a random choice without
  // repeats: with 12 points and 5 chasers, entries 0 to 4 are five different places.
  ShuffleArray(ChaserPoints);
  RunnerPoints = ChildPositions(RunnerPointsObj.Get());
  TotalRunnerPoints = static_cast<int>(RunnerPoints.size());
  ShuffleArray(RunnerPoints);
  // Needs no shuffle, since CreatePlayers draws a random index into it.
  PlayerPoints = ChildPositions(PlayerPointsObj.Get());
  TotalPlayerPoints = static_cast<int>(PlayerPoints.size());
  GatherHazards();

  SetUpPlayer();
}

void LevelOrganizer::CreateRandomNames() {
  AgentsNames.assign(kNicknames.begin(), kNicknames.end());
  ShuffleInPlace(std::span<std::string>(AgentsNames));
}

bool LevelOrganizer::PointsSuffice() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  const ModeRow& row = RowOf(GameMode);
  const std::string level = "level " + std::to_string(LevelSettingsSeq);
  std::string problem;
  // Keeps the first shortage found, so the order of the calls below decides which one is reported.
  auto need = [&](int wanted, int have, const char* what) {
    if (problem.empty() && have < wanted)
      problem =
          level + " needs " + std::to_string(wanted) + " " + what + ", the scene has " + std::to_string(have);
  };
  // Flag and area holders are counted directly, because ClonePoints fills their lists only after
  // this check.
  auto count = [](const engine::Handle<engine::Object>& holder) {
    return static_cast<int>(ChildPositions(holder.Get()).size());
  };
  need(TotChasers[s], TotalChaserPoints, "chaser spawn points");
  // Must match the total in CreatePlayers, which adds the mode's extra runners to the table's
  // count.
  need(TotRunners[s] + row.extraRunners, TotalRunnerPoints, "runner spawn points");
  need(1, TotalPlayerPoints, "player spawn points");
  const bool flags = row.objects == ModeRow::Objects::Flags, areas = row.objects == ModeRow::Objects::Areas;
  if (flags) {
    need(ObjectsCountDown[s] + kExtraObjects, count(FlagColPointsObj), "flag collection points");
    need(TotalFlagSubReqd, count(FlagSubPointsObj), "flag submission points");
    // With no submission point the flags could never be handed in.
    need(1, TotalFlagSubReqd, "cloned flag submission points");
  }
  if (areas) need(ObjectsCountDown[s] + kExtraObjects, count(AreaPointsObj), "area points");
  // Flag and area templates are required just in the modes that clone them.
  const bool templates = PlayerTemplate[0] && PlayerTemplate[1] && ChaserTemplate && RunnerTemplate &&
                         (!flags || (FlagColTemplate && FlagSubTemplate)) && (!areas || AreaTemplate);
  if (problem.empty() && !templates) problem = level + ": the scene lacks a template its mode clones";
  if (problem.empty()) return true;
  SetUpError = problem;
  return false;
}

void LevelOrganizer::SetUpPlayer() {
  // The scene is checked against the level first: cloning past the end of a point list would be
  // undefined, and a half-spawned field is no match.
  if (PointsSuffice()) SetUpMode(RowOf(GameMode));
}

void LevelOrganizer::SetupTimer(int timerType, float selectedTime,
                                engine::Handle<engine::Object> selectedTimer,
                                engine::Handle<engine::TextMesh> selectedTimerText) {
  TimerType = timerType;
  SelectedTime = selectedTime;
  SelectedTimer = std::move(selectedTimer);
  SelectedTimerText = std::move(selectedTimerText);
}

// Stores the starting fill and the total of the bar. For the chasers bar with 3 chasers and 6
// runners, SetUpMode passes 4 of 10 when the player chases and 3 of 10 when it runs.
void LevelOrganizer::SetupCounter(int counterType, int displayBarCounter, int displayBarCounterTotal,
                                  engine::Handle<engine::Object> displayBar,
                                  engine::Handle<engine::Object> displayBarT,
                                  engine::Handle<engine::TextMesh> displayBarText) {
  CounterType = counterType;
  DisplayBarCounter = displayBarCounter;
  DisplayBarCounterTotal = displayBarCounterTotal;
  DisplayBar = std::move(displayBar);
  DisplayBarT = std::move(displayBarT);
  DisplayBarText = std::move(displayBarText);
}

// Runs last in SetUpMode, because the types and handles stored before it decide which displays are
// switched on.
void LevelOrganizer::FinalSettings() {
  if (TimerType != 0 && SelectedTimer) SelectedTimer->SetActive(true);
  if (CounterType != 0 && DisplayBar) DisplayBar->SetActive(true);
  // The counters and the timer read right before the start.
  DrawMatchDisplays();
  if (LevelSettingsSeq == 1 && SelectControlsMenu) SelectControlsMenu->SetActive(true);
  engine::SetActiveIfLive(StartMenu, true);
}

}  // namespace game
