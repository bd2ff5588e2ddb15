/*
 * Copies the engine's present state into a reusable snapshot: time, scene and coins first, then,
 * if the level organizer belongs to the active scene, the match phase and an entry for each live
 * agent and the player, sorted by seat. Numbers are copied but strings are kept as pointers into
 * the live objects, so a snapshot has to be used before those objects change or go away.
 */
#include "game/app/trace_snapshot.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/text_mesh.h"
#include "game/agents/agent_script.h"
#include "game/match/level_organizer.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {

// Null without an animator and also without a controller, so the state name is asked for only when
// a controller is there.
const std::string* StateName(const engine::Animator* animator) {
  if (!animator || !animator->Controller()) return nullptr;
  return &animator->CurrentStateName();
}

// Gives the flag's bit or 0, ready to be combined: Tired and Boosted together make 1 | 4 = 5.
std::uint8_t Flag(bool on, TraceFlag flag) { return on ? static_cast<std::uint8_t>(flag) : 0; }

}  // namespace

void ReadTraceSnapshot(engine::Engine& engine, TraceSnapshot& out) {
  out.time = engine.TimeSinceStart();
  const engine::Scene* active = engine.Scenes().ActiveScene();
  out.scene = active ? &active->Name() : nullptr;
  const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
  out.coins = store ? std::optional<int>(store->DataToFromDisk.PlayerCoins) : std::nullopt;
  // Reset ahead of the early return below, so a reused snapshot carries no match or participants
  // over from an earlier level.
  out.match = nullptr;
  out.participants.clear();

  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  // An organizer from a scene other than the active one counts as none.
  if (!org || &org->GetScene() != active) return;
  out.match = org->MatchPhase();
  for (const engine::Handle<AgentScript>& handle : org->AllAgentsScripts) {
    const AgentScript* agent = handle.Get();
    // The object is tested as well as the handle, so an agent already marked destroyed gets no
    // entry.
    if (!agent || agent->GetObject().IsDestroyed()) continue;
    const engine::Object& o = agent->GetObject();
    const engine::Vec3 at = o.GetTransform().Position();
    TraceParticipant& p = out.participants.emplace_back();
    p.seq = agent->ThisAgentSeq;
    p.name = &o.Name();
    p.tag = &o.Tag();
    p.x = at.x;
    p.z = at.z;
    p.speed = agent->SpeedSetting();
    p.stamina = agent->CurrStamina;
    p.anim = StateName(agent->ThisAnimator.Get());
    p.flags = Flag(agent->Tired, kTraceTired) | Flag(agent->Hitted, kTraceHitted) |
              Flag(agent->Boosted, kTraceBoosted) | Flag(agent->Captured, kTraceCaptured) |
              Flag(agent->Resting, kTraceResting) | Flag(agent->Engaged, kTraceEngaged);
  }
  if (const PlayerScript* player = org->PlayerScript.Get(); player && !player->GetObject().IsDestroyed()) {
    const engine::Object& o = player->GetObject();
    const engine::Vec3 at = o.GetTransform().Position();
    TraceParticipant& p = out.participants.emplace_back();
    p.seq = player->PlayerSeq;
    // The plate shows the name the player entered; the object keeps its template's name.
    const engine::TextMesh* plate = player->PlayerNameText.Get();
    p.name = plate ? &plate->Text() : &o.Name();
    p.player = true;
    p.tag = &o.Tag();
    p.x = at.x;
    p.z = at.z;
    p.speed = player->CurrSpeed;
    p.stamina = player->CurrStamina;
    p.anim = StateName(player->PlayerAnimator.Get());
    // Resting and Engaged are read from agents only, so those bits stay 0 here.
    p.flags = Flag(player->Tired, kTraceTired) | Flag(player->Hitted, kTraceHitted) |
              Flag(player->Boosted, kTraceBoosted) | Flag(player->Captured, kTraceCaptured);
  }
  // Seats are unique, so the plain sort (which allocates nothing) gives one order.
  std::sort(out.participants.begin(), out.participants.end(),
            [](const TraceParticipant& a, const TraceParticipant& b) { return a.seq < b.seq; });
}

}  // namespace game
