// Agents through the engine frame: paths around walls, pathPending, stopping, avoidance, disabling,
// outside moves, and body colliders that fire triggers as agents walk.
#include "engine/nav/nav_agent.h"

#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/nav/nav_fixtures.h"
#include "tests/engine/physics/trigger_probe.h"

namespace {

using engine::NavAgent;
using engine::Vec3;

// Seconds per frame, so 50 frames make one second of game time.
constexpr float kDt = 0.02f;

// One engine with physics, navigation and a baked mesh. The order of the members matters: `scene`
// is made from `engine`, and `log`, declared first, is destroyed after the engine and the objects
// in it.
struct Level {
  test::EventLog log;
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("level");
  explicit Level(const engine::NavMeshGeometry& g) {
    engine::PhysicsSystem::Install(engine);
    engine::NavSystem::Install(engine);
    auto r = engine::NavMesh::Build(g);
    // EXPECT and not ASSERT, since gtest's fatal assertions can't be used in a constructor.
    EXPECT_TRUE(r.mesh) << r.report.error;
    // The mesh is in place before any agent exists, so an agent joins the crowd as soon as its
    // component is added.
    engine::NavWorld::Of(scene).SetNavMesh(r.mesh);
  }
  NavAgent& Agent(const std::string& name, Vec3 at) {
    auto& o = scene.CreateObject(name);
    // The position is set before the component is added, so the agent joins where its object
    // stands and not at the origin.
    o.GetTransform().SetPosition(at);
    return o.AddComponent<NavAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Runs until `done` or `seconds` pass; returns whether `done` came true.
  template <class F>
  bool RunUntil(float seconds, F done) {
    // The frame comes before the check, so `done` is first asked after one frame has run. The
    // limit is game time: 20 seconds are about 1,000 frames, however long they take to compute.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      engine.Frame(kDt);
      if (done()) return true;
    }
    return false;
  }
};

// Drops the height, so that distances and speeds are compared on the floor plane alone.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

TEST(NavAgents, ReachesAGoalThroughADoorAndFacesItsWay) {
  Level level(test::TwoRoomsAndDoor());
  NavAgent& a = level.Agent("A", {3, 0, 2});
  a.SetStoppingDistance(0.5f);
  level.Frames(1);
  EXPECT_FALSE(a.HasPath());
  EXPECT_EQ(a.RemainingDistance(), 0);

  ASSERT_TRUE(a.SetDestination({17, 0, 2}));
  EXPECT_TRUE(a.PathPending());  // until the crowd has planned it
  // Until the path is planned, the straight line stands in for the remaining distance: 17 - 3 =
  // 14.
  EXPECT_NEAR(a.RemainingDistance(), 14, 0.1f);
  level.Frames(1);
  EXPECT_FALSE(a.PathPending());
  EXPECT_TRUE(a.HasPath());
  // The doorway lies at x = 10 between z = 4 and z = 6. Even cutting its near edge takes two legs
  // of sqrt(7² + 2²) = 7.28, or 14.56 in all, so 14.5 tells the real path from the straight line.
  EXPECT_GT(a.RemainingDistance(), 14.5f);  // around through the door, longer than the straight line

  bool throughDoor = false, facing = true;
  float last = a.RemainingDistance();
  int rising = 0;
  const bool arrived = level.RunUntil(20, [&] {
    const Vec3 p = a.GetTransform().Position();
    // One frame inside the opening while near the wall's line is enough; `|=` keeps the flag set
    // from then on.
    if (std::abs(p.x - 10) < 0.3f) throughDoor |= p.z > 4 && p.z < 6;
    const Vec3 v = Flat(a.Velocity());
    // Facing is judged only at a good walking speed, as the direction says little while the agent
    // starts or brakes. A dot product of 0.7 allows about 45 degrees between the way it walks and
    // the way it looks.
    if (glm::length(v) > 2.5f && glm::dot(glm::normalize(v), a.GetTransform().Forward()) < 0.7f)
      facing = false;
    const float r = a.RemainingDistance();
    // Small rises from rounding are ignored, and a few larger ones are accepted below, since
    // replanning a corner may lengthen the path a little.
    if (r > last + 1e-3f) ++rising;
    last = r;
    // Arrival means both standing still and being within the stopping distance; either alone could
    // also hold on the way.
    return glm::length(a.Velocity()) < 0.01f && r <= a.StoppingDistance();
  });
  ASSERT_TRUE(arrived) << "stuck at " << a.GetTransform().Position().x << ","
                       << a.GetTransform().Position().z;
  EXPECT_TRUE(throughDoor);
  EXPECT_TRUE(facing);
  EXPECT_LT(rising, 3);  // remaining distance falls as it walks
  EXPECT_LE(a.RemainingDistance(), 0.5f);
  // The stopping distance of 0.5 plus 0.3 of slack.
  EXPECT_LT(glm::length(Flat(a.GetTransform().Position() - Vec3(17, 0, 2))), 0.5f + 0.3f);
  EXPECT_FALSE(a.PathPending());
  EXPECT_TRUE(a.HasPath());
}

TEST(NavAgents, OffMeshDestinationSnapsAndUnreachableLeadsToTheNearestPoint) {
  Level pillar(test::RoomWithPillar());
  NavAgent& a = pillar.Agent("A", {10, 0, 2});
  ASSERT_TRUE(a.SetDestination({10, 0, 9}));  // inside the pillar
  // Destination gives the point on the mesh that was chosen, not the one asked for: z = 9 lies in
  // the pillar, and the choice falls on its near side.
  EXPECT_LT(a.Destination().z, 8);
  EXPECT_TRUE(pillar.RunUntil(10, [&] { return !a.PathPending() && a.RemainingDistance() < 0.05f; }));
  // The snapped point can be reached, so the path counts as complete even though the requested
  // point was moved.
  EXPECT_FALSE(a.PathPartial());
  EXPECT_FALSE(a.SetDestination({60, 0, 60}));  // no mesh anywhere near: refused, path kept
  EXPECT_TRUE(a.HasDestination());

  engine::NavMeshGeometry closed = test::WalledRoom(20, 10);
  // A wall half a unit thick across the full depth of the room, leaving no way from one half to
  // the other.
  closed.AddBox({9.75f, 0, 0}, {10.25f, 2, 10});
  Level split(closed);
  NavAgent& b = split.Agent("B", {3, 0, 5});
  // Accepted although there is no way through, because there is mesh at the goal itself; that it
  // can't be reached shows only in PathPartial.
  ASSERT_TRUE(b.SetDestination({17, 0, 5}));
  // For a partial path the remaining distance runs to the path's own end, so it falls to 0 while
  // the goal is still on the other side of the wall.
  EXPECT_TRUE(split.RunUntil(10, [&] { return !b.PathPending() && b.RemainingDistance() < 0.05f; }));
  EXPECT_TRUE(b.PathPartial());
  EXPECT_TRUE(b.HasPath());
  EXPECT_GT(b.GetTransform().Position().x, 9);  // as near the unreachable goal as it gets
  // The wall's face is at 9.75, so the agent must have come right up to it without entering it.
  EXPECT_LT(b.GetTransform().Position().x, 9.75f);
}

TEST(NavAgents, TwoAgentsCrossingKeepApart) {
  Level level(test::WalledRoom(20, 6));
  // Both start on the line z = 3 and walk straight at each other, so they meet unless one gives
  // way.
  NavAgent& a = level.Agent("A", {2, 0, 3});
  NavAgent& b = level.Agent("B", {18, 0, 3});
  a.SetDestination({18, 0, 3});
  b.SetDestination({2, 0, 3});
  float closest = 100;
  const bool done = level.RunUntil(20, [&] {
    closest = std::min(closest, glm::length(Flat(a.GetTransform().Position() - b.GetTransform().Position())));
    // The pending checks matter because the distance is a mere straight line until a path is
    // planned.
    return a.RemainingDistance() < 0.1f && b.RemainingDistance() < 0.1f && !a.PathPending() &&
           !b.PathPending();
  });
  EXPECT_TRUE(done);
  // Up to 15 percent of overlap is allowed, as avoidance steers the agents but doesn't hold them
  // apart like solid bodies.
  EXPECT_GT(closest, 0.85f * (a.Radius() + b.Radius()));
}

TEST(NavAgents, AWalkerReachesAnAgentStandingAtItsDestination) {
  // A chaser walking up to a runner that stands still, or a rescuer to a captured one: neither
  // separation nor avoidance may hold it off at arm's length, slow walkers and corners included.
  struct Case {
    const char* name;
    float speed;
    Vec3 from, standing;
  };
  // The corner cases stand half a unit from both walls of the 20 by 10 room, where the walker has
  // little space to come round.
  const Case cases[] = {
      {"slow, open floor", 1.5f, {4, 0, 5}, {10, 0, 5}},
      {"hit speed, open floor", 1.0f, {4, 0, 5}, {10, 0, 5}},
      {"fast, into a corner", 3.2f, {14, 0, 6}, {19.5f, 0, 9.5f}},
      {"slow, into a corner", 1.5f, {14, 0, 6}, {19.5f, 0, 9.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level(test::WalledRoom(20, 10));
    NavAgent& standing = level.Agent("Standing", c.standing);
    NavAgent& walker = level.Agent("Walker", c.from);
    walker.SetSpeed(c.speed);
    level.Frames(1);
    ASSERT_TRUE(walker.SetDestination(standing.GetTransform().Position()));
    const float touch = 1.1f * (walker.Radius() + standing.Radius());  // bodies a little wider
    float closest = 100;
    // The result isn't used: the check after the loop fails in the same cases and also prints how
    // near the walker came.
    level.RunUntil(15, [&] {
      closest = std::min(
          closest, glm::length(Flat(walker.GetTransform().Position() - standing.GetTransform().Position())));
      return closest < touch;
    });
    EXPECT_LT(closest, touch);
  }
}

TEST(NavAgents, PathPendingFollowsTheCrowdsQueue) {
  // A hall with rows of pillars: many polygons, so long paths take more than the first quick search.
  engine::NavMeshGeometry g = test::WalledRoom(60, 60);
  // 81 pillars, each 2 by 2, one every 6 units, leave lanes of 4 between them.
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) g.AddBox({5.0f + i * 6, 0, 5.0f + j * 6}, {7.0f + i * 6, 2, 7.0f + j * 6});
  Level level(g);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 30; ++i)
    agents.push_back(&level.Agent("A" + std::to_string(i), {2.0f + i * 0.2f, 0, 2.0f + (i % 3)}));
  level.Frames(1);
  // All 30 goals are set before a single frame runs, so the requests reach the crowd together and
  // have to wait for one another.
  for (int i = 0; i < 30; ++i)
    agents[static_cast<std::size_t>(i)]->SetDestination({58.0f - (i % 5), 0, 58.0f - (i % 4)});
  level.Frames(1);
  const auto pending = [&] {
    return std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->PathPending(); });
  };
  EXPECT_GT(pending(), 0);  // not all planned at once
  EXPECT_TRUE(level.RunUntil(3, [&] { return pending() == 0; }));
  for (NavAgent* a : agents) EXPECT_TRUE(a->HasPath());
}

TEST(NavAgents, SpeedZeroAndIsStoppedKeepThePath) {
  Level level(test::WalledRoom(20, 6));
  NavAgent& a = level.Agent("A", {2, 0, 3});
  a.SetDestination({18, 0, 3});
  level.Frames(60);
  struct Case {
    const char* name;
    void (*stop)(NavAgent&);
    void (*go)(NavAgent&);
  };
  // Both ways of halting run on the same agent one after the other, so each `go` must undo its
  // `stop` before the next case begins.
  const Case cases[] = {
      {"speed 0", [](NavAgent& n) { n.SetSpeed(0); }, [](NavAgent& n) { n.SetSpeed(3.5f); }},
      {"isStopped", [](NavAgent& n) { n.SetStopped(true); }, [](NavAgent& n) { n.SetStopped(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.stop(a);
    // One second to brake before x is noted; the ten frames after it then show that the agent
    // really stands and doesn't drift.
    level.Frames(50);
    const float x = a.GetTransform().Position().x;
    EXPECT_LT(glm::length(a.Velocity()), 0.05f);
    level.Frames(10);
    EXPECT_NEAR(a.GetTransform().Position().x, x, 0.01f);
    EXPECT_TRUE(a.HasPath());
    c.go(a);
    level.Frames(20);
    // The agent goes on with no new destination, so the old path was kept. 20 frames are 0.4 s,
    // and 0.2 units leaves time to get up to speed.
    EXPECT_GT(a.GetTransform().Position().x, x + 0.2f);
  }
  EXPECT_TRUE(level.RunUntil(10, [&] { return a.RemainingDistance() < 0.05f; }));
}

TEST(NavAgents, StoppingDistanceBrakesShortOfTheGoal) {
  Level level(test::WalledRoom(30, 6));
  NavAgent& a = level.Agent("A", {2, 0, 3});
  a.SetStoppingDistance(3);
  a.SetDestination({28, 0, 3});
  level.Frames(400);
  EXPECT_LT(glm::length(a.Velocity()), 0.05f);
  // The lower bound shows it stopped because of the stopping distance of 3 and didn't run on
  // towards the goal; half a unit of overshoot is allowed.
  EXPECT_GT(a.RemainingDistance(), 2.5f);
  EXPECT_LE(a.RemainingDistance(), 3.05f);
  EXPECT_TRUE(a.HasPath());
}

TEST(NavAgents, DisablingLeavesTheCrowdAndEnablingPutsItBackWhereItsObjectStands) {
  Level level(test::WalledRoom(20, 20));
  NavAgent& a = level.Agent("A", {2, 0, 2});
  auto& world = engine::NavWorld::Of(level.scene);
  a.SetDestination({18, 0, 18});
  level.Frames(30);
  ASSERT_EQ(world.GetCrowd()->Count(), 1);
  a.SetEnabled(false);
  // The agent leaves the crowd at once, with no frame in between, and its path goes with it.
  EXPECT_EQ(world.GetCrowd()->Count(), 0);
  EXPECT_EQ(world.AgentCount(), 0);
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_FALSE(a.HasPath());
  EXPECT_FALSE(a.SetDestination({5, 0, 5}));
  const Vec3 at = a.GetTransform().Position();
  level.Frames(20);
  EXPECT_EQ(a.GetTransform().Position(), at);  // nothing moves it while disabled
  // Moved while out of the crowd: enabling must read the position from the object instead of
  // bringing back the one it left from.
  a.GetTransform().SetPosition({15, 0, 3});
  a.SetEnabled(true);
  EXPECT_EQ(world.GetCrowd()->Count(), 1);
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_FALSE(a.HasDestination());  // the old path is gone
  level.Frames(10);
  EXPECT_LT(glm::length(Flat(a.GetTransform().Position() - Vec3(15, 0, 3))), 0.01f);
  ASSERT_TRUE(a.SetDestination({15, 0, 10}));
  EXPECT_TRUE(level.RunUntil(10, [&] { return !a.PathPending() && a.RemainingDistance() < 0.05f; }));

  // The same through deactivation of the object.
  a.GetObject().SetActive(false);
  EXPECT_EQ(world.GetCrowd()->Count(), 0);
  a.GetObject().SetActive(true);
  EXPECT_EQ(world.GetCrowd()->Count(), 1);
}

TEST(NavAgents, OutsideMovesAreTakenInWallsHoldAndFarMovesWarp) {
  Level level(test::WalledRoom(20, 20));
  NavAgent& a = level.Agent("A", {5, 0, 5});
  level.Frames(2);
  // A shift of 0.6 is taken as a push, and the agent carries on from the new place.
  a.GetTransform().SetPosition({5.6f, 0, 5});  // a shove
  level.Frames(2);
  EXPECT_NEAR(a.GetTransform().Position().x, 5.6f, 0.02f);
  a.GetTransform().SetPosition({5.6f, 0, -1.5f});  // shoved into the wall: held on the mesh
  level.Frames(2);
  // The room starts at z = 0, so the -1.5 asked for lies outside it; the agent ends up inside,
  // clear of the wall.
  EXPECT_GT(a.GetTransform().Position().z, 0.3f);
  a.GetTransform().SetPosition({15, 0, 15});  // far: placed there
  level.Frames(2);
  EXPECT_LT(glm::length(Flat(a.GetTransform().Position() - Vec3(15, 0, 15))), 0.01f);
  // Warp snaps and drops the path.
  a.SetDestination({2, 0, 2});
  EXPECT_TRUE(a.Warp({10, 0, 22}));  // beyond the wall: the nearest mesh point
  EXPECT_LT(a.GetTransform().Position().z, 20);
  EXPECT_FALSE(a.HasDestination());
  // No mesh lies near this point, so the warp is refused; the one before had mesh two units or so
  // away.
  EXPECT_FALSE(a.Warp({60, 0, 60}));
}

TEST(NavAgents, BodyColliderFiresTriggersAsTheAgentWalks) {
  Level level(test::WalledRoom(20, 6));
  auto& area = level.scene.CreateObject("Area");
  area.SetLayer(engine::kLayerLevel);
  area.GetTransform().SetPosition({10, 1, 3});
  area.AddComponent<test::TriggerProbe>(level.log, "Area");
  auto& box = area.AddComponent<engine::BoxCollider>();
  // Six units deep in a room six units wide, so the agent can't walk round the area and has to
  // cross it from x = 9 to x = 11.
  box.SetSize({2, 2, 6});
  box.SetTrigger(true);

  NavAgent& a = level.Agent("Runner", {2, 0, 3});
  auto& o = a.GetObject();
  o.SetLayer(engine::kLayerBody);
  // Kinematic, because the agent moves the object; the physics should report contacts and not push
  // it about.
  o.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& body = o.AddComponent<engine::CapsuleCollider>();
  body.SetCenter({0, 0.9f, 0});
  body.SetTrigger(true);
  a.SetDestination({18, 0, 3});
  EXPECT_TRUE(level.RunUntil(15, [&] { return !a.PathPending() && a.RemainingDistance() < 0.05f; }));
  // An ASSERT, since front() and back() of an empty log are undefined.
  ASSERT_FALSE(level.log.empty());
  EXPECT_EQ(level.log.front(), "Area.Enter(Runner)");
  EXPECT_EQ(level.log.back(), "Area.Exit(Runner)");
  EXPECT_GT(std::count(level.log.begin(), level.log.end(), "Area.Stay(Runner)"), 10);
}

TEST(NavAgents, CrowdGrowsAndMeshChangesReplaceAgents) {
  Level level(test::WalledRoom(30, 30));
  std::vector<NavAgent*> agents;
  // A grid of ten columns and seven rows, 2.5 by 3 units apart, so no two agents start on top of
  // each other.
  for (int i = 0; i < 70; ++i)
    agents.push_back(
        &level.Agent("A" + std::to_string(i), {1.0f + (i % 10) * 2.5f, 0, 1.0f + (i / 10) * 3.0f}));
  auto& world = engine::NavWorld::Of(level.scene);
  EXPECT_EQ(world.GetCrowd()->Count(), 70);
  for (NavAgent* a : agents) EXPECT_TRUE(a->IsOnNavMesh());
  agents[0]->SetDestination({28, 0, 28});
  // The agents have to join again on the new mesh. The crowd is asked for anew through `world`
  // after the change and no pointer to it is held across.
  world.SetNavMesh(engine::NavMesh::Build(test::WalledRoom(30, 30)).mesh);  // a fresh bake
  EXPECT_EQ(world.GetCrowd()->Count(), 70);
  EXPECT_TRUE(
      level.RunUntil(20, [&] { return !agents[0]->PathPending() && agents[0]->RemainingDistance() < 0.1f; }));
  world.SetNavMesh(nullptr);
  // Without a mesh the component lives on, but it belongs to no crowd and says so.
  EXPECT_FALSE(agents[0]->IsOnNavMesh());
  level.Frames(2);  // nothing to move them: no crash, no motion
}

}  // namespace

namespace {

// Avoidance and separation are for agents on their way somewhere: one that stands (no destination,
// a top speed of 0, stopped) has no velocity to steer, and sampling one for it costs the most of a
// crowd update before a match starts.
TEST(NavAgents, OnlyWalkersAvoid) {
  Level level(test::WalledRoom(30, 6));
  NavAgent& walker = level.Agent("walker", {2, 0, 3});
  NavAgent& stander = level.Agent("stander", {20, 0, 2});
  walker.SetDestination({28, 0, 3});
  level.Frames(5);
  auto avoids = [&](NavAgent& a) {  // the crowd's slots follow the order agents joined
    // Slot 0 is the walker and slot 1 the stander just because they were created in that order;
    // swapping the two lines above would break this.
    const int slot = &a == &walker ? 0 : 1;
    const dtCrowdAgent* ag = engine::NavWorld::Of(level.scene).GetCrowd()->Raw().getAgent(slot);
    return (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
  };
  EXPECT_TRUE(avoids(walker));
  EXPECT_FALSE(avoids(stander));
  walker.SetSpeed(0);
  // The flags are brought up to date during a frame, so each change is given one before it is
  // checked.
  level.Frames(1);
  EXPECT_FALSE(avoids(walker));
  walker.SetSpeed(3.5f);
  level.Frames(1);
  EXPECT_TRUE(avoids(walker));
  // The speed is still 3.5 here, so the missing destination alone must switch avoidance off.
  walker.ResetPath();
  level.Frames(1);
  EXPECT_FALSE(avoids(walker));
}

}  // namespace
