#include "game/match/level_summary.h"

#include "engine/core/scene.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/match/level_organizer.h"
#include "game/player/player_roles.h"

namespace game {

std::optional<LevelSummary> ReadLevelSummary(const engine::Scene& scene) {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  if (!org || &org->GetScene() != &scene) return std::nullopt;
  LevelSummary s;
  s.level = org->LevelSettingsSeq;
  s.map = scene.BuildIndex();
  s.mode = std::string(GameModeName(org->GameMode));
  s.role = org->PlayerRole == 0 ? "chaser" : "runner";
  s.setUpError = org->SetUpError;
  auto count = [&s](const engine::Object& o, bool chaserRole, bool runnerRole) {
    if (o.IsDestroyed()) return;
    if (chaserRole)
      ++s.chasers;
    else if (runnerRole)
      ++s.runners;
  };
  for (const engine::Handle<AgentScript>& agent : org->AllAgentsScripts) {
    if (!agent) continue;
    const engine::Object& o = agent->GetObject();
    count(o, o.GetComponent<AgentChaser>() != nullptr, o.GetComponent<AgentRunner>() != nullptr);
  }
  if (const engine::Object* player = org->Player.Get())
    count(*player, player->GetComponent<PlayerChaser>() != nullptr,
          player->GetComponent<PlayerRunner>() != nullptr);
  return s;
}

}  // namespace game
