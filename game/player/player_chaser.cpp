/*
 * Plays the chaser's part for the player's character: it resolves the main script, marks the
 * character as a chaser, then turns trigger contacts with "Runner" objects into catches. Awake has
 * to come first, since Start and the catches go through MainScript.
 */
#include "game/player/player_chaser.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/player/player_deeds.h"
#include "game/player/player_script.h"

namespace game {

void PlayerChaser::Awake() { MainScript = GetObject().GetComponent<PlayerScript>(); }

void PlayerChaser::Start() {
  GetObject().SetTag("Chaser");
  // Without stored preferences the mode falls back to kNormalChaser, so the pointers are shown.
  GameMode = ReadGameModePref(GetScene(), kNormalChaser);
  // The organizer hangs one pointer per runner under this holder but leaves it hidden in the
  // normal modes; as chaser in "NormalChaser" the player wants to see them.
  if (GameMode == kNormalChaser)
    if (engine::Object* holders = GetObject().ChildAt(0))
      if (engine::Object* runners = holders->ChildAt(1)) runners->SetActive(true);
  if (PlayerScript* main = MainScript.Get()) main->ThisIsAChaser = true;
}

void PlayerChaser::OnTriggerEnter(engine::Collider& other) {
  if (GameIsOver || GamePaused) return;
  if (other.GetObject().CompareTag("Runner")) RunnerCaught();
}

void PlayerChaser::RunnerCaught() {
  PlayerScript* main = MainScript.Get();
  if (!main) return;
  // The effect runs as a routine of its own, so the points and the count are booked without
  // waiting for it.
  StartRoutine(DisableThisObject(main->AgentCatchEffectObj));
  main->OtherLocalRewards += RewardCoins;
  CountDeed(*main, ThisLevelRunnersCaught, Deed::RunnersCaught);
}

engine::Routine PlayerChaser::DisableThisObject(engine::Handle<engine::Object> SelectedObject) {
  engine::Object* o = SelectedObject.Get();
  if (!o) co_return;
  o->SetActive(true);
  if (!o->ActiveInHierarchy()) co_return;
  co_await engine::Wait(3.0f);
  // The object may be gone after the wait, so the handle is used again instead of the pointer
  // taken earlier.
  engine::SetActiveIfLive(SelectedObject, false);
}

}  // namespace game
