// The organizer's spawning: agents, the player and the mode's points, and the mini-map pointers
// hooked onto the player.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/routine_frames.h"
#include "engine/core/scene.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_script.h"
#include "game/agents/visibility_markers.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/match/level_organizer.h"
#include "game/match/nickname_pool.h"
#include "game/player/player_script.h"

namespace game {

namespace {

// Cloning a template is calling it inside a build of the scene.
template <class TemplateFn>
auto Clone(engine::Scene& scene, const TemplateFn& t, engine::Vec3 at) {
  return scene.Instantiate([&](engine::Scene& s) { return t(s, at); });
}

}  // namespace

void LevelOrganizer::CreatePlayers(int NewChasersCount, int NewRunnersCount) {
  TotalChasers = NewChasersCount;
  TotalRunners = NewRunnersCount + RowOf(GameMode).extraRunners;
  AllAgentsScripts.assign(static_cast<std::size_t>(TotalRunners) + static_cast<std::size_t>(TotalChasers),
                          nullptr);
  AllChasers.assign(static_cast<std::size_t>(TotalChasers), nullptr);
  // Every seat needs a name, and a level can seat more participants than the pool holds.
  ExtendNames(AgentsNames, TotalChasers + TotalRunners + 1);

  auto spawn = [&](const AgentTemplateFn& t, engine::Vec3 at) {
    ++TotalPlayers;
    AgentParts agent = Clone(GetScene(), t, at);
    AllAgentsScripts[static_cast<std::size_t>(TotalPlayers)] = agent.script;
    // Each agent gets its own freshly shuffled copy; RoutePointsPos is reshuffled each time.
    std::vector<engine::Vec3> route = ShuffleArray(RoutePointsPos);
    if (AgentScript* script = agent.script.Get())
      script->AssignNameAndRoute(TotalPlayers, AgentsNames[static_cast<std::size_t>(TotalPlayers)],
                                 std::move(route));
    return agent;
  };
  for (int i = 0; i < TotalChasers; ++i)
    AllChasers[static_cast<std::size_t>(i)] =
        spawn(ChaserTemplate, ChaserPoints[static_cast<std::size_t>(i)]).root;
  if (TotalRunners > 0) {
    AllRunners.assign(static_cast<std::size_t>(TotalRunners), nullptr);
    for (int i = 0; i < TotalRunners; ++i) {
      const AgentParts runner = spawn(RunnerTemplate, RunnerPoints[static_cast<std::size_t>(i)]);
      AllRunners[static_cast<std::size_t>(i)] = runner.root;
      runnerRoles_.push_back(runner.runner);
      runnerPointers_.push_back({runner.pointer, runner.marker});
    }
  }
  ReadyMemoryForPlay();

  const int r = engine::Random::Range(0, TotalPlayerPoints);
  playerParts_ = Clone(GetScene(), PlayerTemplate[static_cast<std::size_t>(PlayerRole)],
                       PlayerPoints[static_cast<std::size_t>(r)]);
  Player = playerParts_.root;
  PlayerScript = playerParts_.script;
  if (MainCamScript* cam = MainCameraScript.Get()) cam->Target = Player;
  if (MiniMapCamScript* cam = MiniMapCameraScript.Get()) cam->Target = Player;

  if (game::PlayerScript* script = PlayerScript.Get()) script->PlayerSeq = TotalPlayers + 1;
  TotalPlayers += 2;
}

void LevelOrganizer::ReadyMemoryForPlay() {
  const auto runners = static_cast<std::size_t>(std::max(TotalRunners, 0));
  const auto figures = static_cast<std::size_t>(std::max(TotalChasers, 0)) + runners + 1;
  // Every runner may be turned chaser mid-match: the chaser parts' memory is ready before the start.
  engine::Component::ReserveBlocks<AgentChaser>(runners);
  // Each swap makes two tracking blocks (the new part's and a handle's); effects and pickups come
  // and go besides.
  engine::Tracked::ReserveBlocks(2 * runners + figures);
  // A figure's hits, captures and effects run a few routines at once; enemies and hazards a few more.
  engine::routine_frames::ReserveSmall(4 * figures + 64);
  // The swaps' new parts, and effects switched on, join the frame's lists.
  GetScene().GetEngine().ReserveComponentRoom(2 * figures);
}

void LevelOrganizer::ClonePoints(const PointTemplateFn& t, const engine::Handle<engine::Object>& holder,
                                 int count, std::vector<engine::Vec3>& points, int& total,
                                 std::vector<engine::Handle<engine::Object>>& clones,
                                 std::vector<PointerTarget>& pointers) {
  points = ChildPositions(holder.Get());
  total = static_cast<int>(points.size());
  ShuffleArray(points);
  clones.assign(static_cast<std::size_t>(count), nullptr);
  for (std::size_t i = 0; i < clones.size(); ++i) {
    const PointParts point = Clone(GetScene(), t, points[i]);
    clones[i] = point.root;
    pointers.push_back({point.pointer, nullptr});
  }
}

void LevelOrganizer::CloneModeObjects(ModeRow::Objects objects) {
  const int wanted = ObjectsCountDown[static_cast<std::size_t>(LevelSettingsSeq)] + kExtraObjects;
  switch (objects) {
    case ModeRow::Objects::None:
      break;
    case ModeRow::Objects::Flags:
      ClonePoints(FlagColTemplate, FlagColPointsObj, wanted, FlagColPoints, TotalFlagColPoints,
                  AllFlagsCollections, flagCollectionPointers_);
      ClonePoints(FlagSubTemplate, FlagSubPointsObj, TotalFlagSubReqd, FlagSubPoints, TotalFlagSubPoints,
                  AllFlagsSubmissions, flagSubmissionPointers_);
      break;
    case ModeRow::Objects::Areas:
      ClonePoints(AreaTemplate, AreaPointsObj, wanted, AreaPoints, TotalAreaPoints, AllAreas, areaPointers_);
      break;
  }
}

void LevelOrganizer::SetDirPointers(const engine::Handle<engine::Object>& SpecificDirPointerObj,
                                    std::span<const PointerTarget> Targets) {
  engine::Object* holder = SpecificDirPointerObj.Get();
  if (!holder) return;
  if (!IsNormalMode(GameMode)) holder->SetActive(true);
  for (const PointerTarget& target : Targets) {
    engine::Object* pointer = target.pointer.Get();
    if (!pointer) continue;
    pointer->SetActive(true);
    if (IfAgentVisible* marker = target.marker.Get()) marker->DetectMe = true;
    engine::Transform& t = pointer->GetTransform();
    t.SetParent(&holder->GetTransform(), false);
    t.SetLocalPosition(engine::Vec3{0.0f});
    t.SetLocalRotation(engine::Quat{1, 0, 0, 0});
  }
}

}  // namespace game
