/*
 * Builds a snapshot of the level in play by reading the live organizer, the agents it spawned and
 * the player's role parts. It changes nothing, so it can be taken at any phase, even after a
 * failed set-up, when no participants exist and the head counts stay 0.
 */
#include "game/match/level_summary.h"

#include "engine/core/scene.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/match/level_organizer.h"
#include "game/player/player_roles.h"
#include "game/player/player_script.h"

namespace game {

std::optional<LevelSummary> ReadLevelSummary(const engine::Scene& scene) {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  // The live organizer may belong to another scene, whose figures must not be reported for this
  // one.
  if (!org || &org->GetScene() != &scene) return std::nullopt;
  LevelSummary s;
  s.level = org->LevelSettingsSeq;
  s.map = scene.BuildIndex();
  s.mode = std::string(GameModeName(org->GameMode));
  // This is the role given at set-up, while the head counts below follow the parts carried now.
  s.role = org->PlayerRole == 0 ? "chaser" : "runner";
  s.setUpError = org->SetUpError;
  // A participant carrying both role parts counts once, as a chaser.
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

  // MatchPhase can return null, which a string_view must not be built from.
  const std::string_view phase = org->MatchPhase() ? org->MatchPhase() : "";
  s.result = phase == "won" || phase == "lost" ? std::string(phase) : "running";
  s.matchSeconds = org->MatchSeconds();
  s.runnersLeft = org->TotalRunnersLeft;
  if (const PlayerScript* p = org->PlayerScript.Get()) {
    s.points = p->PlayTimeReward + p->OtherLocalRewards;
    // Deeds of a role the player does not carry keep their default of 0.
    if (const PlayerChaser* c = p->GetObject().GetComponent<PlayerChaser>())
      s.catches = c->ThisLevelRunnersCaught;
    if (const PlayerRunner* r = p->GetObject().GetComponent<PlayerRunner>()) {
      s.rescues = r->ThisLevelRunnersRescued;
      s.flags = r->ThisLevelFlagsSecured;
      s.areas = r->ThisLevelAreasSecured;
    }
  }
  return s;
}

}  // namespace game
