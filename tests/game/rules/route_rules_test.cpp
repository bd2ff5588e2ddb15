// The patrol step every walking agent takes: the next point once the current one is reached.
#include "game/rules/route_rules.h"

#include <gtest/gtest.h>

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

}  // namespace
