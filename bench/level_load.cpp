// Level load time per map: parse the map file, build geometry and colliders, bake the navigation
// mesh, and set up the largest level that plays on it (spawning every participant). Goal: each map
// within 50 ms in release. Reported next to a baseline from the same run: the load of a bare open
// field of the same size class (one floor box, no walls, no points beyond the few needed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/maps/map_parser.h"
#include "game/maps/nav_setup.h"
#include "game/match/level_organizer.h"
#include "game/scenes/scenes.h"

namespace {

// The level with the most participants among those played on `map`.
int BusiestLevel(int map) {
  int best = 0, most = -1;
  for (int level = game::kFirstLevel; level <= game::kLastLevel; ++level) {
    if (game::LevelSettingsMaps[level] != map) continue;
    const int n = game::TotChasers[level] + game::TotRunners[level] +
                  (game::GameModes[level] == game::kNormalChaser ? 10 : 0);
    if (n > most) most = n, best = level;
  }
  return best;
}

// A bare 40 x 40-cell field: the floor and fences only, with one level's worth of points.
std::string BareField() {
  std::string text = "name: Bare\nflag_submissions: 0\ngrid:\n";
  for (int row = 0; row < 40; ++row) {
    std::string line(40, '.');
    if (row == 0) line.replace(0, 40, std::string(30, 'C') + std::string(10, 'o'));
    if (row == 1) line.replace(0, 21, std::string(20, 'R') + "P");
    text += line + "\n";
  }
  return text;
}

struct Fixture {
  engine::ScratchDataDir dir;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::Prefs* prefs = &engine::AddPersistence(*engine, *dir.GetStorage()).GetPrefs();
  Fixture() {
    std::string error;
    if (!game::RegisterGameScenes(*engine, &error)) throw std::runtime_error(error);
  }
};

// One load of `text` as build index `map`, the organizer setting up `level`; nothing is cached.
void LoadOnce(Fixture& f, int map, int level, const std::string& text, const std::string& file) {
  f.engine->Scenes().Register(map, game::MapSceneName(map), [&](engine::Scene& scene) {
    game::MapParseResult parsed = game::ParseMap(text, file);
    if (!parsed) throw std::runtime_error(parsed.error.ToString());
    game::BuildLevelScene(scene, *parsed.map);
  });
  f.prefs->SetInt(game::kPrefLevelSettingsSeq, level);
  f.engine->Scenes().LoadScene(map);
  f.engine->EndFrameNow();
}

std::string ReadMap(int map) {
  std::FILE* in = std::fopen(game::MapFilePath(game::DefaultMapsDir(), map).c_str(), "rb");
  std::string text;
  char buf[4096];
  for (std::size_t n; in && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
  if (in) std::fclose(in);
  return text;
}

void BM_LevelLoad(benchmark::State& state) {
  const int map = static_cast<int>(state.range(0));
  const int level = BusiestLevel(map);
  const std::string text = ReadMap(map);
  Fixture f;
  engine::Random::Seed(1);
  for (auto _ : state) LoadOnce(f, map, level, text, game::MapSceneName(map));
  const game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
  state.counters["level"] = level;
  state.counters["participants"] = org ? org->TotalPlayers : 0;
  state.SetLabel(org && org->SetUpError.empty() ? "" : "set-up failed");
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_LevelLoadBaselineBareField(benchmark::State& state) {
  const std::string text = BareField();
  Fixture f;
  engine::Random::Seed(1);
  // Level 2 plays on map 2: 10 chasers and 20 runners fit the bare field's points.
  for (auto _ : state) LoadOnce(f, 2, 2, text, "bare");
}
BENCHMARK(BM_LevelLoadBaselineBareField)->Unit(benchmark::kMillisecond);

// The stages on their own.
void BM_Parse(benchmark::State& state) {
  const std::string text = ReadMap(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(game::ParseMap(text, "map"));
}
BENCHMARK(BM_Parse)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

void BM_NavBake(benchmark::State& state) {
  const game::MapParseResult parsed = game::ParseMap(ReadMap(static_cast<int>(state.range(0))), "map");
  for (auto _ : state) benchmark::DoNotOptimize(game::BakeLevelNavMesh(*parsed.map));
}
BENCHMARK(BM_NavBake)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
