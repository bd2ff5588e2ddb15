// 60 agents patrolling a 60 x 60 walled field: the engine's per-frame navigation cost (NavSystem:
// outside moves, destinations, DetourCrowd update, Transforms and headings) against a bare
// dtCrowd::update on the same mesh with the same agents, measured side by side in one run.
// Read the "ratio" counter of BM_NavCrowdRatio (goal <= 1.3).
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/side_by_side.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_internal.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"

namespace {

// Must stay within the 64 slots that BareSide passes to crowd->init.
constexpr int kAgents = 60;
constexpr float kDt = 1.0f / 60;
constexpr int kCheckEvery = 30;  // the game's patrol loops look every 0.5 to 1 s

// Four rows of inner walls stand at 12, 24, 36 and 48. Each long wall is split between z 26 and
// 34, so routes across the field have to bend through the openings.
std::shared_ptr<const engine::NavMesh> Field() {
  engine::NavMeshGeometry g;
  g.AddFloor(0, 0, 60, 60, 0);
  g.AddBox({-1, 0, -1}, {61, 2, 0});
  g.AddBox({-1, 0, 60}, {61, 2, 61});
  g.AddBox({-1, 0, 0}, {0, 2, 60});
  g.AddBox({60, 0, 0}, {61, 2, 60});
  for (int i = 0; i < 4; ++i) {  // inner walls with gaps
    const float at = 12.0f + i * 12;
    g.AddBox({at, 0, 4}, {at + 1, 2, 26});
    g.AddBox({at, 0, 34}, {at + 1, 2, 56});
    g.AddBox({4, 0, at}, {8, 2, at + 1});
  }
  auto r = engine::NavMesh::Build(g);
  return r.mesh;
}

// Rows of ten: agent 23 starts at x = 3 + 3 * 5.5 = 19.5, z = 3 + 2 * 9.5 = 22.
engine::Vec3 Start(int i) { return {3.0f + (i % 10) * 5.5f, 0, 3.0f + (i / 10) * 9.5f}; }
// Picks one of 36 points on a 6 x 6 grid. Agent 3 on leg 2 gets (21 + 26) % 36 = 11, so x = 55, z
// = 15. Since 13 shares no factor with 36, an agent visits every point before one repeats.
engine::Vec3 RoutePoint(int agent, int k) {
  const int n = (agent * 7 + k * 13) % 36;
  return {5.0f + (n % 6) * 10.0f, 0, 5.0f + (n / 6) * 10.0f};
}

// The engine side: a scene whose objects carry NavAgents.
struct EngineSide {
  // Declared first because scene and system are initialized from it.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  engine::NavSystem& system = engine::NavSystem::Install(engine);
  std::vector<engine::NavAgent*> agents;
  // Number of the leg each agent asks for next. It starts at 1 because the constructor already
  // requested leg 0.
  std::vector<int> next;
  long long frame = 0;
  explicit EngineSide(std::shared_ptr<const engine::NavMesh> mesh) {
    engine::NavWorld::Of(scene).SetNavMesh(std::move(mesh));
    for (int i = 0; i < kAgents; ++i) {
      auto& o = scene.CreateObject("agent");
      o.GetTransform().SetPosition(Start(i));
      auto& a = o.AddComponent<engine::NavAgent>();
      a.SetDestination(RoutePoint(i, 0));
      agents.push_back(&a);
      next.push_back(1);
    }
  }
  void Frame() {
    system.BeginFrame(kDt);
    // Only every 30th frame goes on to the arrival check, which is half a second at kDt.
    if (++frame % kCheckEvery) return;
    for (int i = 0; i < kAgents; ++i) {
      engine::NavAgent& a = *agents[static_cast<std::size_t>(i)];
      // The pending test comes first, so the distance is not consulted while a path is still being
      // found. The leg number advances only when a new destination is set.
      if (!a.PathPending() && a.RemainingDistance() < 1)
        a.SetDestination(RoutePoint(i, next[static_cast<std::size_t>(i)]++));
    }
  }
};

// The baseline: dtCrowd used directly, with the parameters the engine hands it.
struct BareSide {
  // Keeps the mesh alive while crowd and query hold the raw pointer taken from it. The destructor
  // body frees both before this member is released.
  std::shared_ptr<const engine::NavMesh> mesh;
  dtCrowd* crowd = dtAllocCrowd();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  std::vector<int> next;
  long long frame = 0;
  explicit BareSide(std::shared_ptr<const engine::NavMesh> m) : mesh(std::move(m)) {
    dtNavMesh* nav = mesh->Internal().nav;
    crowd->init(64, 1.0f, nav);
    query->init(nav, 2048);
    // Two filters need the same flags: this one serves the lookup in Request, the crowd's filter 0
    // serves its own path searches.
    filter.setIncludeFlags(engine::nav::kPolyWalk);
    crowd->getEditableFilter(0)->setIncludeFlags(engine::nav::kPolyWalk);
    // Starts from a copy of set 0 and stores the result as set 1, which the agents select through
    // obstacleAvoidanceType.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;  // "medium", the engine's default
    crowd->setObstacleAvoidanceParams(1, &p);
    for (int i = 0; i < kAgents; ++i) {
      // Zeroing leaves queryFilterType at 0, the filter set up above.
      dtCrowdAgentParams ap{};
      ap.radius = 0.4f;
      ap.height = 1.8f;
      ap.maxAcceleration = 8;
      ap.maxSpeed = 3.5f;
      ap.collisionQueryRange = ap.radius * 12;
      ap.pathOptimizationRange = ap.radius * 30;
      ap.separationWeight = 2;
      ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      ap.obstacleAvoidanceType = 1;
      const engine::Vec3 s = Start(i);
      // A fresh crowd hands out slots in order, so agent i lands in slot i. Request and Frame rely
      // on that, and the agent must exist before its first request.
      crowd->addAgent(&s.x, &ap);
      Request(i, RoutePoint(i, 0));
      next.push_back(1);
    }
  }
  ~BareSide() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
  }
  // Snaps the target to the mesh, searching 4 units each way, because the crowd wants a polygon
  // and a point on it. When none is found ref stays 0 and the agent keeps its previous target.
  void Request(int i, engine::Vec3 target) {
    const float ext[3] = {4, 4, 4};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&target.x, ext, &filter, &ref, nearest);
    if (ref) crowd->requestMoveTarget(i, ref, nearest);
  }
  void Frame() {
    crowd->update(kDt, nullptr);
    if (++frame % kCheckEvery) return;
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      // Measures the straight line to the snapped target, and only once the crowd has a valid path
      // to it.
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist(ag->npos, ag->targetPos) < 1)
        Request(i, RoutePoint(i, next[static_cast<std::size_t>(i)]++));
    }
  }
};

// 120 frames are 2 s of simulated time and four arrival checks. Both sides advance equally, so
// they enter the timed loop at the same frame number.
void Warm(EngineSide& e, BareSide& b) {
  for (int i = 0; i < 120; ++i) {  // past the first path requests, agents spread out
    e.Frame();
    b.Frame();
  }
}

void BM_NavCrowdBare(benchmark::State& state) {
  auto mesh = Field();
  EngineSide e(mesh);
  BareSide b(mesh);
  Warm(e, b);
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_NavCrowdBare)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdEngine(benchmark::State& state) {
  auto mesh = Field();
  EngineSide e(mesh);
  BareSide b(mesh);
  Warm(e, b);
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_NavCrowdEngine)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdRatio(benchmark::State& state) {
  auto mesh = Field();
  EngineSide e(mesh);
  BareSide b(mesh);
  Warm(e, b);
  bench::SideBySide timing;
  for (auto _ : state) timing.Frame([&] { e.Frame(); }, [&] { b.Frame(); });
  timing.Report(state);
  // Both sides must be doing the same work: legs of patrol walked.
  auto legs = [](const std::vector<int>& next) {
    double sum = 0;
    // A counter of 4 means three destinations were requested after the first. Warm-up legs are
    // included on both sides.
    for (int n : next) sum += n - 1;
    return sum;
  };
  state.counters["engine_legs"] = legs(e.next);
  state.counters["bare_legs"] = legs(b.next);
}
BENCHMARK(BM_NavCrowdRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
