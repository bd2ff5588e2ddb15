// Heap allocations a tick over whole matches, start to decision, of levels whose play has what
// allocates when it is not ready for it: runners turned chasers, agents hit by obstructions and
// enemies, flags carried, areas claimed, gifts moved, effects and their routines. Each level's match
// starts as the play button starts it (the countdown, then everyone at once); the player stands
// still. Counted: every tick of play after the first (the start's own frame and the deciding one
// are not play). Read allocs_per_tick (goal 0), with the ticks played and the runners converted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "bench/common/alloc_count.h"
#include "bench/common/level_setup.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "game/match/level_organizer.h"
#include "game/match/level_summary.h"

namespace {

constexpr int kLongestPlay = 6000;   // 2 minutes of play: an undecided match is cut there
constexpr int kLongestStart = 1000;  // frames for the countdown to end

bool Running(const game::LevelOrganizer& org) {
  const char* phase = org.MatchPhase();
  return phase && std::string_view(phase) == "running";
}

void BM_MatchAllocs(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  long long allocs = 0, ticks = 0;
  int converted = 0;
  for (auto _ : state) {
    engine::ScratchDataDir dir{"tagfield-bench-allocs"};
    engine::Random::Seed(static_cast<std::uint64_t>(level));
    engine::Engine engine;
    if (!bench::LoadLevel(engine, dir.Path(), level)) return state.SkipWithError("the level did not load");
    engine.Frame(bench::kFrame);
    game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
    if (!org) return state.SkipWithError("the level has no organizer");
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    org->StartTheGame();
    for (int i = 0; i < kLongestStart && !Running(*org); ++i) engine.Frame(bench::kFrame);
    if (!Running(*org)) return state.SkipWithError("the match did not start");
    const int chasersAtStart = game::ReadLevelSummary(scene).value_or(game::LevelSummary{}).chasers;
    engine.Frame(bench::kFrame);  // the first tick of play
    for (int i = 0; i < kLongestPlay && Running(*org); ++i) {
      const long long before = bench::Allocations();
      engine.Frame(bench::kFrame);
      if (!Running(*org)) break;  // the deciding tick: the end's work, not play
      allocs += bench::Allocations() - before;
      ++ticks;
    }
    const int chasersAtEnd = game::ReadLevelSummary(scene).value_or(game::LevelSummary{}).chasers;
    converted += std::max(0, chasersAtEnd - chasersAtStart);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_tick"] =
      ticks > 0 ? static_cast<double>(allocs) / static_cast<double>(ticks) : 0;
  state.counters["ticks"] = static_cast<double>(ticks) / n;
  state.counters["converted"] = converted / n;
}
// Runners turned chasers on a small and on big fields (2, 21, 37), areas claimed (3), flags carried
// (5, 20); on 2 and 3 obstructions hit the agents too.
BENCHMARK(BM_MatchAllocs)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(20)
    ->Arg(21)
    ->Arg(37)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
