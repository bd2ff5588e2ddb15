// Enemy areas on the fenced arena: patrol orders, an area without points, the attack on contact with
// the enemy's "Hit" volume (real physics) and its timing across a pause; and a turning arm that
// shoves an agent off its path and lets it back onto the mesh.
#include "game/agents/enemy_area.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/rigidbody.h"
#include "game/agents/enemy_script.h"
#include "game/looks/enemy_area_look.h"
#include "game/looks/obstruction_look.h"
#include "tests/game/agents/arena.h"

namespace {

using engine::Vec3;
using game::EnemyArea;
using game::EnemyScript;
using test::Arena;

struct AreaParts {
  EnemyArea* area;
  std::vector<EnemyScript*> enemies;
};

// An area of `points` patrol points and `count` enemies, built with the game's own enemy.
AreaParts MakeArea(Arena& arena, const std::vector<Vec3>& points, int count, Vec3 enemyAt = {0, 0, 0}) {
  AreaParts out{};
  arena.scene->Instantiate([&](engine::Scene& s) {
    engine::Object& root = s.CreateObject("EnemyArea");
    engine::Object& patrol = s.CreateObject("PatrolPoints", &root);
    for (Vec3 p : points) s.CreateObject("PatrolPoint", &patrol).GetTransform().SetPosition(p);
    engine::Object& holder = s.CreateObject("Enemies", &root);
    for (int i = 0; i < count; ++i)
      out.enemies.push_back(game::BuildEnemy(s, holder, enemyAt).GetComponent<EnemyScript>());
    out.area = &root.AddComponent<EnemyArea>();
    out.area->RoutePointsObj = patrol;
    out.area->AllEnemiesHolder = holder;
    return 0;
  });
  return out;
}

std::vector<Vec3> Sorted(std::vector<Vec3> v) {
  std::sort(v.begin(), v.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  return v;
}

TEST(EnemyArea, EachEnemyWalksAllPointsInAnOrderOfItsOwn) {
  Arena arena;
  engine::AnimationSystem::Install(arena.engine);
  const std::vector<Vec3> points{{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}, {0, 0, 6}, {0, 0, -6}};
  AreaParts a = MakeArea(arena, points, 3);
  ASSERT_EQ(a.area->TotalRoutePoints, 6);
  ASSERT_EQ(a.area->AllEnemiesScripts.size(), 3u);
  for (EnemyScript* e : a.enemies) {
    EXPECT_EQ(e->TotalRoutePoints, 6);
    EXPECT_EQ(Sorted(e->RoutePointPositions), Sorted(points));
  }
  const bool allSame = a.enemies[0]->RoutePointPositions == a.enemies[1]->RoutePointPositions &&
                       a.enemies[1]->RoutePointPositions == a.enemies[2]->RoutePointPositions;
  EXPECT_FALSE(allSame);
  // Walking: the first enemy reaches its first point and moves on to the next.
  a.area->StartTheGame();
  EnemyScript& e = *a.enemies[0];
  ASSERT_TRUE(arena.RunUntil(15, [&] { return e.CurrRoutePoint == 1; }));
  EXPECT_LT(glm::distance(e.GetTransform().Position(), e.RoutePointPositions[0]), 1.5f);
  EXPECT_EQ(e.ThisAnimator->CurrentStateName(), "Run");
}

TEST(EnemyArea, WithoutPatrolPointsItsEnemiesStandIdle) {
  Arena arena;
  engine::AnimationSystem::Install(arena.engine);
  AreaParts a = MakeArea(arena, {}, 2);
  a.area->StartTheGame();
  arena.Seconds(2);
  a.area->SetGameStatus(true);
  a.area->SetGameStatus(false);
  arena.Seconds(1);
  for (EnemyScript* e : a.enemies) {
    EXPECT_EQ(e->ThisAgent->Speed(), 0);
    EXPECT_EQ(e->ThisAnimator->CurrentStateName(), "Idle");
    const Vec3 at = e->GetTransform().Position();
    EXPECT_LT(glm::length(Vec3{at.x, 0, at.z}), 0.3f);  // where it was put, give or take the mesh
  }
}

// A runner agent walks into an enemy: the enemy attacks it and its volume hits it.
struct AttackCase {
  const char* name;
  float pauseAt;   // seconds after the contact; < 0: no pause
  float resumeAt;  // seconds after the contact
};

class EnemyAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(EnemyAttack, StrikesOnContactAndPatrolsAgainOnlyInARunningMatch) {
  const AttackCase c = GetParam();
  Arena arena;
  engine::AnimationSystem::Install(arena.engine);
  AreaParts a = MakeArea(arena, {{0, 0, 0}}, 1, {0, 0, 0});  // it stands on its one point
  EnemyScript& enemy = *a.enemies[0];
  a.area->StartTheGame();
  game::AgentScript& runner = arena.Spawn(false, {-6, 0, 0});
  runner.StartTheGame();
  arena.Frames(2);
  runner.ThisAgent->Warp({1.0f, 0, 0});  // steps into the enemy's reach
  ASSERT_TRUE(arena.RunUntil(1, [&] { return enemy.Engaged; }));
  EXPECT_TRUE(runner.Hitted);  // through the enemy's "Hit" volume
  EXPECT_EQ(enemy.ThisAgent->Speed(), 0);
  arena.Frames(2);
  EXPECT_EQ(enemy.ThisAnimator->CurrentStateName(), "Attack");

  float t = 0;
  auto until = [&](float at) {
    arena.Seconds(at - t);
    t = at;
  };
  if (c.pauseAt >= 0) {
    until(c.pauseAt);
    a.area->SetGameStatus(true);
    until(EnemyScript::kAttackSeconds + 0.3f);
    // The attack's end came during the pause: it must not set the enemy running.
    EXPECT_EQ(enemy.ThisAgent->Speed(), 0);
    EXPECT_NE(enemy.ThisAnimator->CurrentStateName(), "Run");
    until(c.resumeAt);
    a.area->SetGameStatus(false);
  } else {
    until(EnemyScript::kAttackSeconds + 0.3f);
  }
  EXPECT_FALSE(enemy.Engaged);
  EXPECT_EQ(enemy.ThisAgent->Speed(), enemy.NormalSpeed);
}

INSTANTIATE_TEST_SUITE_P(Timing, EnemyAttack,
                         ::testing::Values(AttackCase{"no pause", -1, 0},
                                           AttackCase{"paused mid-attack", 0.5f, 2.0f},
                                           AttackCase{"paused at once", 0.0f, 1.5f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(EnemyAttack, LeavesCapturedRunnersAloneAndNothingWhilePaused) {
  Arena arena;
  engine::AnimationSystem::Install(arena.engine);
  AreaParts a = MakeArea(arena, {{0, 0, 0}}, 1);
  EnemyScript& enemy = *a.enemies[0];
  a.area->StartTheGame();
  game::AgentScript& runner = arena.Spawn(false, {-6, 0, 0});
  runner.GetObject().SetTag("Captured");
  arena.Frames(2);
  runner.ThisAgent->Warp({0, 0, 0});
  arena.Seconds(0.5f);
  EXPECT_FALSE(enemy.Engaged);
  runner.GetObject().SetTag("Runner");
  a.area->SetGameStatus(true);
  runner.ThisAgent->Warp({-6, 0, 0});
  arena.Seconds(0.3f);
  runner.ThisAgent->Warp({0, 0, 0});
  arena.Seconds(0.5f);
  EXPECT_FALSE(enemy.Engaged);
}

TEST(Obstruction, ATurningArmShovesAnAgentThatThenWalksOnFromTheMesh) {
  Arena arena;
  engine::AnimationSystem::Install(arena.engine);
  game::MapParseResult parsed = game::ParseMap(test::kArenaMap, "arena");
  ASSERT_TRUE(parsed);
  engine::Object* slot = nullptr;
  arena.scene->Instantiate([&](engine::Scene& s) {
    slot = &s.CreateObject("Slot");
    slot->GetTransform().SetPosition(parsed.map->CellCentre(6, 6));
    game::BuildObstruction(s, *slot, *parsed.map, game::ObstructionKind::TurningArm);
    return 0;
  });
  auto* clip = slot->ChildAt(0)->GetComponent<engine::ClipPlayer>();
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->IsPlaying());
  const Vec3 centre = slot->ChildAt(0)->GetTransform().Position();
  // Standing in the arm's sweep, its route a point beside it.
  game::AgentScript& r = arena.Spawn(false, centre + Vec3{1.8f, 0, 0}, {centre + Vec3{1.8f, 0, 0}});
  r.StartTheGame();
  clip->Play();
  bool pushed = false;
  ASSERT_TRUE(
      arena.RunUntil(game::kObstructionKinds * 4.0f, [&] { return pushed = !r.ThisAgentRB->IsKinematic(); }));
  EXPECT_TRUE(pushed);
  clip->Stop();
  ASSERT_TRUE(arena.RunUntil(2, [&] { return r.ThisAgentRB->IsKinematic(); }));
  EXPECT_TRUE(r.ThisAgent->IsOnNavMesh());
  EXPECT_NEAR(r.GetTransform().Position().y, 0, 0.1f);
}

}  // namespace
