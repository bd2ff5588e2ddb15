// The patrol step every walking agent takes: the next point once the current one is reached.
#include "game/rules/route_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RouteRules, TheNextPointOnceTheCurrentIsReached) {
  struct Case {
    const char* name;
    int current, total;
    bool pending;
    float remaining, within;
    int next;
  };
  const Case cases[] = {
      {"reached", 2, 5, false, 0.5f, 1.0f, 3},
      {"round the route", 4, 5, false, 0.0f, 1.0f, 0},
      {"still on the way", 2, 5, false, 1.5f, 1.0f, 2},
      {"exactly at the radius is not reached", 2, 5, false, 1.0f, 1.0f, 2},
      {"a path being computed", 2, 5, true, 0.0f, 1.0f, 2},
      {"no route", 0, 0, false, 0.0f, 1.0f, 0},
      {"a wider radius", 1, 3, false, 1.5f, 2.0f, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::NextRoutePoint(c.current, c.total, c.pending, c.remaining, c.within), c.next) << c.name;
}

TEST(RouteRules, AStalledWalkerTakesTheNextPointWhereverItStands) {
  EXPECT_EQ(game::NextRoutePoint(2, 5, false, 30.0f, 1.0f, true), 3);
  EXPECT_EQ(game::NextRoutePoint(4, 5, true, 30.0f, 1.0f, true), 0);
  EXPECT_EQ(game::NextRoutePoint(0, 0, false, 30.0f, 1.0f, true), 0);
}

// One walker's steps towards its route point: remaining distance after each step, and whether the
// step reports the stall.
TEST(RouteRules, AWalkerStallsAfterTwoSecondsWithoutGettingNearer) {
  struct Step {
    int point;
    float remaining;
    bool walking;
    bool stalled;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // one second apart
  };
  const Case cases[] = {
      {"pressed in a jam", {{0, 10, true, false}, {0, 10, true, false}, {0, 9.8f, true, true}}},
      {"walking on",
       {{0, 10, true, false}, {0, 7, true, false}, {0, 4, true, false}, {0, 1.5f, true, false}}},
      {"too slow to count",
       {{0, 10, true, false},
        {0, 9.7f, true, false},
        {0, 9.4f, true, false},
        {0, 9.2f, true, false},
        {0, 9.0f, true, true}}},
      {"progress starts the watch again",
       {{0, 10, true, false},
        {0, 10, true, false},
        {0, 9, true, false},
        {0, 9, true, false},
        {0, 9, true, true}}},
      {"a rest is no stall",
       {{0, 10, true, false},
        {0, 10, false, false},
        {0, 10, false, false},
        {0, 10, true, false},
        {0, 10, true, false},
        {0, 10, true, true}}},
      {"a new point starts the watch again",
       {{0, 10, true, false},
        {0, 10, true, false},
        {1, 20, true, false},
        {1, 20, true, false},
        {1, 20, true, true}}},
      {"moving away is no progress", {{0, 10, true, false}, {0, 12, true, false}, {0, 14, true, true}}},
  };
  for (const Case& c : cases) {
    game::RouteStall stall;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(stall.Step(s.point, s.remaining, 1.0f, s.walking), s.stalled) << c.name << ", step " << i;
    }
  }
}

// The patrol step as the walkers run it: what counts as walking for the stall watch, and the
// point it leads to.
TEST(RouteRules, APatrolStepWatchesOnlyAWalkerOnItsWay) {
  struct Case {
    const char* name;
    bool patrolled;
    float speed;
    bool pathPending;
    int next;  // after three one-second steps 10 units short of point 2 of 4
  };
  const Case cases[] = {
      {"patrolling and jammed: moves on", true, 3, false, 3},
      {"resting (speed 0): stays", true, 0, false, 2},
      {"fleeing or rescuing: stays", false, 3, false, 2},
      {"waiting for a path: stays", true, 3, true, 2},
  };
  for (const Case& c : cases) {
    game::RouteStall stall;
    int point = 2;
    for (int i = 0; i < 3 && point == 2; ++i)
      point = game::StepPatrol(stall, point, 4, c.patrolled, 1.0f, c.speed, c.pathPending, 10.0f);
    EXPECT_EQ(point, c.next) << c.name;
  }
  game::RouteStall stall;
  EXPECT_EQ(game::StepPatrol(stall, 3, 4, true, 0.1f, 3, false, 0.5f), 0);  // reached: round the route
}

}  // namespace
