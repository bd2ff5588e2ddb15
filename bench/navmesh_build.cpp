// Baking a map-sized navigation mesh: a 90 x 90 unit field with outer walls and a few dozen wall
// blocks, at the engine's default cell size and a coarser one, with both region partitions.
// The figure to read is the time per bake (and the polygons made, as counters).
#include <benchmark/benchmark.h>

#include "engine/nav/nav_mesh.h"

namespace {

// Built like a map loader would: one floor, solid boxes for walls (2-unit grid cells, 2 high).
engine::NavMeshGeometry MapSizedField() {
  engine::NavMeshGeometry g;
  constexpr float kSize = 90, kCell = 2, kHeight = 2;
  g.AddFloor(0, 0, kSize, kSize, 0);
  g.AddBox({-kCell, 0, -kCell}, {kSize + kCell, kHeight, 0});
  g.AddBox({-kCell, 0, kSize}, {kSize + kCell, kHeight, kSize + kCell});
  g.AddBox({-kCell, 0, 0}, {0, kHeight, kSize});
  g.AddBox({kSize, 0, 0}, {kSize + kCell, kHeight, kSize});
  // Hedges and blocks in a fixed scatter: L-shapes, bars and single cells.
  unsigned seed = 12345;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int i = 0; i < 48; ++i) {
    const float x = 4 + kCell * next(40), z = 4 + kCell * next(40);
    const int len = 1 + next(5);
    if (next(2))
      g.AddBox({x, 0, z}, {x + kCell * len, kHeight, z + kCell});
    else
      g.AddBox({x, 0, z}, {x + kCell, kHeight, z + kCell * len});
  }
  return g;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const engine::NavMeshGeometry g = MapSizedField();
  engine::NavMeshSettings s;
  s.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  s.partition = state.range(1) ? engine::NavMeshPartition::Monotone : engine::NavMeshPartition::Watershed;
  engine::NavMeshBuildReport report;
  for (auto _ : state) {
    auto r = engine::NavMesh::Build(g, s);
    if (!r.mesh) {
      state.SkipWithError(r.report.error.c_str());
      return;
    }
    report = r.report;
    benchmark::DoNotOptimize(r.mesh);
  }
  state.counters["polygons"] = report.polygons;
  state.counters["grid_cells"] = static_cast<double>(report.gridWidth) * report.gridHeight;
  state.counters["report_ms"] = report.milliseconds;
  state.SetLabel(std::string("cell ") + std::to_string(s.cellSize).substr(0, 4) +
                 (state.range(1) ? " monotone" : " watershed"));
}
BENCHMARK(BM_NavMeshBuild)
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({25, 1})
    ->Args({30, 0})
    ->Args({30, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
