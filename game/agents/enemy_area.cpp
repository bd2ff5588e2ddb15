/*
 * Gathers the patrol points and the enemies from the children of two holder objects, gives each
 * enemy a shuffled route, and later forwards start and pause to them through the stored handles.
 * Points are collected before routes are dealt, since every route is a copy of that list.
 */
#include "game/agents/enemy_area.h"

#include <span>

#include "game/agents/enemy_script.h"
#include "game/base/shuffle.h"

namespace game {

void EnemyArea::Awake() {
  RoutePointsPos.clear();
  if (const engine::Object* holder = RoutePointsObj.Get())
    for (const engine::Transform* child : holder->GetTransform().Children())
      RoutePointsPos.push_back(child->Position());
  TotalRoutePoints = static_cast<int>(RoutePointsPos.size());

  AllEnemiesScripts.clear();
  // A child without an EnemyScript still takes a slot, as an empty handle that the later loops
  // skip.
  if (engine::Object* holder = AllEnemiesHolder.Get())
    for (engine::Transform* child : holder->GetTransform().Children())
      AllEnemiesScripts.emplace_back(child->GetObject().GetComponent<EnemyScript>());

  // Each enemy's order is shuffled from the previous one's: still a uniform order of its own.
  for (const engine::Handle<EnemyScript>& enemy : AllEnemiesScripts)
    if (EnemyScript* e = enemy.Get()) e->AssignRoute(ShuffleArray(RoutePointsPos));
}

std::vector<engine::Vec3> EnemyArea::ShuffleArray(std::vector<engine::Vec3>& NewArray) {
  ShuffleInPlace(std::span<engine::Vec3>(NewArray));
  return NewArray;
}

void EnemyArea::StartTheGame() {
  for (const engine::Handle<EnemyScript>& enemy : AllEnemiesScripts)
    if (EnemyScript* e = enemy.Get()) e->StartTheGame();
}

void EnemyArea::SetGameStatus(bool PauseTheGame) {
  GamePaused = PauseTheGame;
  for (const engine::Handle<EnemyScript>& enemy : AllEnemiesScripts)
    if (EnemyScript* e = enemy.Get()) e->SetGameStatus(PauseTheGame);
}

}  // namespace game
