#include "game/match/level_organizer.h"

#include <span>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/agents/visibility_markers.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/match/nickname_pool.h"
#include "game/player/player_script.h"
#include "game/progress/pref_keys.h"

namespace game {

namespace {
constexpr int kExtraRunners = 10;  // "NormalChaser": runners on top of the counted ones
constexpr int kExtraObjects = 5;   // flags and areas: five more to choose from than needed

// Pointer holders under the player's first child.
constexpr std::initializer_list<int> kRunnersHolder = {1};
constexpr std::initializer_list<int> kFlagCollectionHolder = {2, 0};
constexpr std::initializer_list<int> kFlagSubmissionHolder = {2, 1};
constexpr std::initializer_list<int> kAreasHolder = {3};
}  // namespace

std::vector<engine::Vec3> ChildPositions(const engine::Object* holder) {
  std::vector<engine::Vec3> out;
  if (!holder) return out;
  const engine::Transform& t = holder->GetTransform();
  out.reserve(static_cast<std::size_t>(t.ChildCount()));
  for (const engine::Transform* child : t.Children()) out.push_back(child->Position());
  return out;
}

std::vector<engine::Vec3> LevelOrganizer::ShuffleArray(std::vector<engine::Vec3>& NewArray) {
  const int n = static_cast<int>(NewArray.size());
  std::vector<engine::Vec3> result(NewArray.size());
  for (int i = 0; i < n; ++i) {
    const int r = engine::Random::Range(i, n);
    std::swap(NewArray[static_cast<std::size_t>(i)], NewArray[static_cast<std::size_t>(r)]);
    result[static_cast<std::size_t>(i)] = NewArray[static_cast<std::size_t>(i)];
  }
  return result;
}

void LevelOrganizer::Awake() {
  LevOrgScript = this;

  // A missing or tampered value reads as the nearest valid level: it indexes the tables.
  engine::Persistence* storage = engine::Persistence::Find(GetScene().GetEngine());
  LevelSettingsSeq = storage ? ReadLevelSettingsSeq(storage->GetPrefs()) : kFirstLevel;
  LevelSettingsSeq = ClampLevel(LevelSettingsSeq);
  GameMode = std::string(GameModes[static_cast<std::size_t>(LevelSettingsSeq)]);
  // The agents and the player read the mode from the preferences on their first frame.
  if (storage) storage->GetPrefs().SetString(kPrefGameMode, GameMode);

  CreateRandomNames();

  RoutePointsPos = ChildPositions(RoutePointsObj.Get());
  TotalRoutePoints = static_cast<int>(RoutePointsPos.size());
  ChaserPoints = ChildPositions(ChaserPointsObj.Get());
  TotalChaserPoints = static_cast<int>(ChaserPoints.size());
  ShuffleArray(ChaserPoints);
  RunnerPoints = ChildPositions(RunnerPointsObj.Get());
  TotalRunnerPoints = static_cast<int>(RunnerPoints.size());
  ShuffleArray(RunnerPoints);
  PlayerPoints = ChildPositions(PlayerPointsObj.Get());
  TotalPlayerPoints = static_cast<int>(PlayerPoints.size());

  // The obstructions' clip players and sounds and the enemy areas are gathered by the hazards'
  // own set-up, which arrives with them; the slots are in AllObstructionsObj and AllEnemyAreasObj.

  SetUpPlayer();
}

void LevelOrganizer::CreateRandomNames() {
  AgentsNames.assign(kNicknames.begin(), kNicknames.end());
  const int n = static_cast<int>(AgentsNames.size());
  for (int i = 0; i < n; ++i) {
    const int r = engine::Random::Range(i, n);
    std::swap(AgentsNames[static_cast<std::size_t>(i)], AgentsNames[static_cast<std::size_t>(r)]);
  }
}

bool LevelOrganizer::PointsSuffice() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  const std::string level = "level " + std::to_string(LevelSettingsSeq);
  std::string problem;
  auto need = [&](int wanted, int have, const char* what) {
    if (problem.empty() && have < wanted)
      problem =
          level + " needs " + std::to_string(wanted) + " " + what + ", the scene has " + std::to_string(have);
  };
  auto count = [](const engine::Handle<engine::Object>& holder) {
    return static_cast<int>(ChildPositions(holder.Get()).size());
  };
  need(TotChasers[s], TotalChaserPoints, "chaser spawn points");
  need(TotRunners[s] + (GameMode == kNormalChaser ? kExtraRunners : 0), TotalRunnerPoints,
       "runner spawn points");
  need(1, TotalPlayerPoints, "player spawn points");
  if (GameMode == kFlagCapture) {
    need(ObjectsCountDown[s] + kExtraObjects, count(FlagColPointsObj), "flag collection points");
    need(TotalFlagSubReqd, count(FlagSubPointsObj), "flag submission points");
    // With no submission point the flags could never be handed in.
    need(1, TotalFlagSubReqd, "cloned flag submission points");
  }
  if (GameMode == kAreaSecure) need(ObjectsCountDown[s] + kExtraObjects, count(AreaPointsObj), "area points");
  const bool templates = PlayerTemplate[0] && PlayerTemplate[1] && ChaserTemplate && RunnerTemplate &&
                         (GameMode != kFlagCapture || (FlagColTemplate && FlagSubTemplate)) &&
                         (GameMode != kAreaSecure || AreaTemplate);
  if (problem.empty() && !templates) problem = level + ": the scene lacks a template its mode clones";
  if (problem.empty()) return true;
  SetUpError = problem;
  return false;
}

void LevelOrganizer::SetUpPlayer() {
  // The scene is checked against the level first: cloning past the end of a point list would be
  // undefined, and a half-spawned field is no match.
  if (!PointsSuffice()) return;
  if (GameMode == kNormalChaser) {
    SetNormalChaserMode();
  } else if (GameMode == kNormalRunner) {
    SetNormalRunnerMode();
  } else if (GameMode == kTeamSurvive) {
    SetTeamSurviveMode();
  } else if (GameMode == kFlagCapture) {
    SetFlagCaptureMode();
  } else if (GameMode == kAreaSecure) {
    SetAreaSecureMode();
  } else {
    SetUpError = "unknown game mode \"" + GameMode + "\"";
  }
}

engine::Object& LevelOrganizer::Clone(const Template& t, engine::Vec3 at) {
  return GetScene().Instantiate([&](engine::Scene& scene) -> engine::Object& { return t(scene, at); });
}

void LevelOrganizer::CreatePlayers(int NewChasersCount, int NewRunnersCount) {
  TotalChasers = NewChasersCount;
  TotalRunners = NewRunnersCount;
  if (GameMode == kNormalChaser) TotalRunners += kExtraRunners;
  AllAgentsScripts.assign(static_cast<std::size_t>(TotalRunners + TotalChasers), nullptr);
  AllChasers.assign(static_cast<std::size_t>(TotalChasers), nullptr);
  // Every seat needs a name, and a level can seat more participants than the pool holds.
  ExtendNames(AgentsNames, TotalChasers + TotalRunners + 1);

  auto spawn = [&](const Template& t, engine::Vec3 at) -> engine::Object& {
    ++TotalPlayers;
    engine::Object& agent = Clone(t, at);
    AgentScript* script = agent.GetComponent<AgentScript>();
    AllAgentsScripts[static_cast<std::size_t>(TotalPlayers)] = script;
    // Each agent gets its own freshly shuffled copy; RoutePointsPos is reshuffled each time.
    std::vector<engine::Vec3> route = ShuffleArray(RoutePointsPos);
    if (script)
      script->AssignNameAndRoute(TotalPlayers, AgentsNames[static_cast<std::size_t>(TotalPlayers)],
                                 std::move(route));
    return agent;
  };
  for (int i = 0; i < TotalChasers; ++i)
    AllChasers[static_cast<std::size_t>(i)] =
        &spawn(ChaserTemplate, ChaserPoints[static_cast<std::size_t>(i)]);
  if (TotalRunners > 0) {
    AllRunners.assign(static_cast<std::size_t>(TotalRunners), nullptr);
    for (int i = 0; i < TotalRunners; ++i)
      AllRunners[static_cast<std::size_t>(i)] =
          &spawn(RunnerTemplate, RunnerPoints[static_cast<std::size_t>(i)]);
  }

  const int r = engine::Random::Range(0, TotalPlayerPoints);
  engine::Object& player =
      Clone(PlayerTemplate[static_cast<std::size_t>(PlayerRole)], PlayerPoints[static_cast<std::size_t>(r)]);
  Player = player;
  PlayerScript = player.GetComponent<game::PlayerScript>();
  if (MainCamScript* cam = MainCameraScript.Get()) cam->Target = player;
  if (MiniMapCamScript* cam = MiniMapCameraScript.Get()) cam->Target = player;

  if (game::PlayerScript* script = PlayerScript.Get()) script->PlayerSeq = TotalPlayers + 1;
  TotalPlayers += 2;
}

engine::Object* LevelOrganizer::PointerHolder(std::initializer_list<int> path) const {
  engine::Object* at = Player ? Player->ChildAt(0) : nullptr;
  for (int index : path) at = at ? at->ChildAt(index) : nullptr;
  return at;
}

void LevelOrganizer::SetDirPointers(engine::Object* SpecificDirPointerObj,
                                    const std::vector<engine::Handle<engine::Object>>& Targets) {
  if (!SpecificDirPointerObj) return;
  if (!IsNormalMode(GameMode)) SpecificDirPointerObj->SetActive(true);
  const bool agents = &Targets == &AllChasers || &Targets == &AllRunners;
  for (const engine::Handle<engine::Object>& target : Targets) {
    if (!target) continue;
    engine::Object* pointer = target->ChildAt(0);
    if (!pointer) continue;
    pointer->SetActive(true);
    if (agents)
      if (IfAgentVisible* marker = target->GetComponent<IfAgentVisible>()) marker->DetectMe = true;
    engine::Transform& t = pointer->GetTransform();
    t.SetParent(&SpecificDirPointerObj->GetTransform(), false);
    t.SetLocalPosition(engine::Vec3{0.0f});
    t.SetLocalRotation(engine::Quat{1, 0, 0, 0});
  }
}

void LevelOrganizer::SetupTimer(int timerType, float selectedTime,
                                engine::Handle<engine::Object> selectedTimer,
                                engine::Handle<engine::TextMesh> selectedTimerText) {
  TimerType = timerType;
  SelectedTime = selectedTime;
  SelectedTimer = std::move(selectedTimer);
  SelectedTimerText = std::move(selectedTimerText);
}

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

void LevelOrganizer::FinalSettings() {
  if (TimerType != 0 && SelectedTimer) SelectedTimer->SetActive(true);
  if (CounterType != 0 && DisplayBar) DisplayBar->SetActive(true);
  // Drawing the counter bar and the runners counter is the match flow's DisplayCounter(0) and
  // RunnersCounter(0); they arrive with it, and the displays keep their authored look until then.
  if (LevelSettingsSeq == 1 && SelectControlsMenu) SelectControlsMenu->SetActive(true);
  if (StartMenu) StartMenu->SetActive(true);
}

void LevelOrganizer::SetNormalChaserMode() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  PlayerRole = 0;
  CreatePlayers(TotChasers[s], TotRunners[s]);
  // Not activated in a normal mode: the player as chaser shows the holder itself.
  SetDirPointers(PointerHolder(kRunnersHolder), AllRunners);
  TotalRunnersLeft = TotRunners[s];
  SetupTimer(-1, static_cast<float>(TimeCountDown[s]), NormalModeTimer, NormalModeTimerText);
  SelectedCountDown = TimeCountDown[s];
  SetupCounter(1, TotChasers[s] + 1, TotRunners[s] + TotChasers[s] + 1, TotalChasersBar, TotalChasersBarT,
               TotalChasersText);
  FinalSettings();
}

void LevelOrganizer::SetNormalRunnerMode() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  PlayerRole = 1;
  CreatePlayers(TotChasers[s], TotRunners[s]);
  TotalRunnersLeft = TotRunners[s] + 1;
  SetupTimer(-1, static_cast<float>(TimeCountDown[s]), NormalModeTimer, NormalModeTimerText);
  SelectedCountDown = TimeCountDown[s];
  SetupCounter(1, TotChasers[s], TotRunners[s] + 1 + TotChasers[s], TotalChasersBar, TotalChasersBarT,
               TotalChasersText);
  FinalSettings();
}

void LevelOrganizer::SetTeamSurviveMode() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  PlayerRole = 1;
  CreatePlayers(TotChasers[s], TotRunners[s]);
  SetDirPointers(PointerHolder(kRunnersHolder), AllRunners);
  TotalRunnersLeft = TotRunners[s] + 1;
  SetupTimer(-1, static_cast<float>(TimeCountDown[s]), SurvivalModeTimer, SurvivalModeTimerText);
  SelectedCountDown = TimeCountDown[s];
  CounterType = 0;
  FinalSettings();
}

void LevelOrganizer::SetFlagCaptureMode() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  FlagColPoints = ChildPositions(FlagColPointsObj.Get());
  TotalFlagColPoints = static_cast<int>(FlagColPoints.size());
  ShuffleArray(FlagColPoints);
  AllFlagsCollections.assign(static_cast<std::size_t>(ObjectsCountDown[s] + kExtraObjects), nullptr);
  for (std::size_t i = 0; i < AllFlagsCollections.size(); ++i)
    AllFlagsCollections[i] = &Clone(FlagColTemplate, FlagColPoints[i]);

  FlagSubPoints = ChildPositions(FlagSubPointsObj.Get());
  TotalFlagSubPoints = static_cast<int>(FlagSubPoints.size());
  ShuffleArray(FlagSubPoints);
  AllFlagsSubmissions.assign(static_cast<std::size_t>(TotalFlagSubReqd), nullptr);
  for (std::size_t i = 0; i < AllFlagsSubmissions.size(); ++i)
    AllFlagsSubmissions[i] = &Clone(FlagSubTemplate, FlagSubPoints[i]);

  PlayerRole = 1;
  CreatePlayers(TotChasers[s], TotRunners[s]);
  // Only the positions where a submission point was cloned: a runner sent to any other candidate
  // would carry its flag to an empty spot and wait there for good.
  const std::span<const engine::Vec3> cloned(FlagSubPoints.data(), AllFlagsSubmissions.size());
  for (const engine::Handle<engine::Object>& runner : AllRunners)
    if (runner)
      if (AgentRunner* role = runner->GetComponent<AgentRunner>()) role->AssignFlagSubPoints(cloned);

  SetDirPointers(PointerHolder(kRunnersHolder), AllRunners);
  SetDirPointers(PointerHolder(kFlagCollectionHolder), AllFlagsCollections);
  SetDirPointers(PointerHolder(kFlagSubmissionHolder), AllFlagsSubmissions);
  TotalRunnersLeft = TotRunners[s] + 1;
  TimerType = 0;
  SelectedCountDown = ObjectsCountDown[s];
  SetupCounter(1, 0, ObjectsCountDown[s], TotalFlagsBar, TotalFlagsBarT, TotalFlagsText);
  FinalSettings();
}

void LevelOrganizer::SetAreaSecureMode() {
  const std::size_t s = static_cast<std::size_t>(LevelSettingsSeq);
  AreaPoints = ChildPositions(AreaPointsObj.Get());
  TotalAreaPoints = static_cast<int>(AreaPoints.size());
  ShuffleArray(AreaPoints);
  AllAreas.assign(static_cast<std::size_t>(ObjectsCountDown[s] + kExtraObjects), nullptr);
  for (std::size_t i = 0; i < AllAreas.size(); ++i) AllAreas[i] = &Clone(AreaTemplate, AreaPoints[i]);

  PlayerRole = 1;
  CreatePlayers(TotChasers[s], TotRunners[s]);
  SetDirPointers(PointerHolder(kRunnersHolder), AllRunners);
  SetDirPointers(PointerHolder(kAreasHolder), AllAreas);
  TotalRunnersLeft = TotRunners[s] + 1;
  TimerType = 0;
  SelectedCountDown = ObjectsCountDown[s];
  SetupCounter(1, 0, ObjectsCountDown[s], TotalAreasBar, TotalAreasBarT, TotalAreasText);
  FinalSettings();
}

}  // namespace game
