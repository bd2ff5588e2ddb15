// One headless frame of the game's level 37 (its map, every participant standing before the start
// panel is pressed, both cameras and the controls layer) against the libraries doing the bare work
// of that frame: dtCrowd::update with the same agents on the same navigation mesh, and one Bullet
// step (with the overlap read-out) of the same bodies. Both sides frame by frame in one loop, so
// machine noise hits them alike. Read the "ratio" counter of BM_Level37FrameRatio.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/bare_bodies.h"
#include "bench/common/level_setup.h"
#include "bench/common/side_by_side.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_space.h"
#include "engine/platform/headless/scratch_data_dir.h"

namespace {

using bench::kFrame;
constexpr int kLevel = 37;

// The program's headless set-up: input, audio (silent), render (visibility), then the level.
struct EngineSide {
  engine::ScratchDataDir dir{"tagfield-bench-frame"};
  engine::Engine engine;
  bool ok = false;
  EngineSide() {
    engine::Random::Seed(37);
    ok = bench::LoadLevel(engine, dir.Path(), kLevel);
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  void Frame() { engine.Frame(kFrame); }
};

// The same agents in a crowd of their own, and the same bodies in a Bullet world of their own.
struct BareSide {
  std::unique_ptr<engine::nav::Crowd> crowd;
  // Bullet as it comes: the engine's quicker trigger tests are part of what is measured, not of
  // the bare libraries' work.
  engine::physics::Space space{engine::physics::SpaceSettings{.quickTriggers = false}};
  std::vector<engine::physics::Overlap> overlaps;
  int agents = 0, bodies = 0;

  explicit BareSide(engine::Scene& scene) {
    engine::NavWorld& nav = engine::NavWorld::Of(scene);
    if (engine::nav::Crowd* from = nav.GetCrowd()) {
      crowd = std::make_unique<engine::nav::Crowd>(nav.GetNavMesh(), from->Capacity(), 1.0f);
      dtCrowd& src = from->Raw();
      for (int i = 0; i < src.getAgentCount(); ++i) {
        const dtCrowdAgent* a = src.getAgent(i);
        if (!a->active) continue;
        crowd->Raw().addAgent(a->npos, &a->params);
        ++agents;
      }
    }
    bodies = bench::CopyBodies(scene, space);
  }
  void Frame() {
    if (crowd) crowd->Raw().update(kFrame, nullptr);
    space.Step(kFrame);
    space.CollectOverlaps(overlaps);
    benchmark::DoNotOptimize(overlaps.data());
  }
};

void BM_Level37FrameEngine(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  for (int i = 0; i < 100; ++i) e.Frame();
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_Level37FrameEngine)->Unit(benchmark::kMicrosecond);

void BM_Level37FrameBare(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  for (int i = 0; i < 100; ++i) e.Frame();
  BareSide b(e.Scene());  // copied once the engine has handed the agents their parameters
  for (int i = 0; i < 100; ++i) b.Frame();
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_Level37FrameBare)->Unit(benchmark::kMicrosecond);

void BM_Level37FrameRatio(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  for (int i = 0; i < 100; ++i) e.Frame();
  BareSide b(e.Scene());  // copied once the engine has handed the agents their parameters
  for (int i = 0; i < 100; ++i) {
    e.Frame();
    b.Frame();
  }
  bench::SideBySide timing;
  for (auto _ : state) timing.Frame([&] { e.Frame(); }, [&] { b.Frame(); });
  timing.Report(state);
  state.counters["agents"] = b.agents;
  // The bare crowd copies the agents as they stand; the engine's must not be walking either.
  int walking = 0;
  if (engine::nav::Crowd* crowd = engine::NavWorld::Of(e.Scene()).GetCrowd())
    for (int i = 0; i < crowd->Raw().getAgentCount(); ++i)
      walking += crowd->Raw().getAgent(i)->active &&
                 crowd->Raw().getAgent(i)->targetState != DT_CROWDAGENT_TARGET_NONE;
  state.counters["engine_walking"] = walking;
  state.counters["bodies"] = b.bodies;
}
BENCHMARK(BM_Level37FrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
