#include "game/app/program.h"

#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/persistence.h"
#include "game/app/summary.h"
#include "game/content/scenes.h"
#include "game/match/level_summary.h"
#include "game/match/level_tables.h"
#include "game/progress/dump_save.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/pref_keys.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
constexpr float kHeadlessFrameTime = 0.02f;  // one physics step per frame
}

int RunProgram(const Options& options, std::ostream& out, std::ostream& err) {
  // Options whose subsystem is not in this build yet are refused rather than silently ignored.
  const std::pair<bool, const char*> pending[] = {
      {options.screenshot.has_value(), "--screenshot"},
      {options.touchScript.has_value(), "--touch-script"},
      {options.screen.has_value(), "--screen"},
  };
  for (const auto& [given, name] : pending) {
    if (given) {
      err << "tagfield: " << name << " is not available in this build yet\n";
      return 2;
    }
  }
  if (options.dumpSave) return DumpSaveFile(*options.dumpSave, out, err);

  const std::uint64_t seed =
      options.seed ? *options.seed
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  engine::EngineSettings settings;
  settings.headless = true;
  engine::Engine engine(settings);
  // The player's record and preferences exist before any scene, as the game creates them at start.
  if (!SetUpPlayerData(engine, options.dataDir.value_or(""), err)) return 1;
  std::string error;
  if (!RegisterGameScenes(engine, &error)) {
    err << "tagfield: " << error << "\n";
    return 1;
  }

  if (options.level) {
    // A level opens as the play button would open it: through the stored campaign level.
    engine::Persistence::Find(engine)->GetPrefs().SetInt(kPrefLevelSettingsSeq, *options.level);
    engine.Scenes().LoadScene(MapOfLevel(*options.level));
  } else {
    const std::string start = options.scene.value_or("MainMenu");
    if (!engine.Scenes().LoadScene(start)) {
      err << "tagfield: no scene named \"" << start << "\"\n";
      return 2;
    }
  }
  engine.EndFrameNow();
  if (const auto level = ReadLevelSummary(*engine.Scenes().ActiveScene()); level && !level->setUpError.empty()) {
    err << "tagfield: level " << level->level << " cannot be set up: " << level->setUpError << "\n";
    return 1;
  }

  long long frames = options.frames.value_or(options.seconds ? 0 : 1);
  if (options.seconds) {
    const long long bySeconds = static_cast<long long>(std::ceil(*options.seconds / kHeadlessFrameTime - 1e-9));
    frames = options.frames ? std::min(frames, bySeconds) : bySeconds;
  }
  RunSummary summary;
  auto coins = []() -> std::optional<int> {
    const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
    return store ? std::optional<int>(store->DataToFromDisk.PlayerCoins) : std::nullopt;
  };
  summary.coinsBefore = coins();
  for (long long i = 0; i < frames; ++i) engine.Frame(kHeadlessFrameTime);
  engine.NotifyApplicationQuit();
  summary.coinsAfter = coins();

  if (const auto level = ReadLevelSummary(*engine.Scenes().ActiveScene())) {
    summary.level = level->level;
    summary.map = level->map;
    summary.mode = level->mode;
    summary.role = level->role;
    summary.chasers = level->chasers;
    summary.runners = level->runners;
  }
  summary.frames = engine.FrameCount();
  summary.seed = seed;
  out << ToJson(summary).dump() << "\n";
  return 0;
}

}  // namespace game
