#include "game/app/program.h"

#include <chrono>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_script.h"
#include "engine/platform/persistence.h"
#include "engine/platform/sdl/display.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "game/app/autoplay.h"
#include "game/app/run_length.h"
#include "game/app/summary.h"
#include "game/content/controls_demo_scene.h"
#include "game/content/scenes.h"
#include "game/match/level_organizer.h"
#include "game/match/level_summary.h"
#include "game/match/level_tables.h"
#include "game/progress/dump_save.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/pref_keys.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {

constexpr int kHeadlessFramesPerSecond = 50;  // 0.02 s a frame: one physics step per frame
constexpr float kHeadlessFrameTime = 1.0f / kHeadlessFramesPerSecond;
constexpr int kScreenshotFramesPerSecond = 60;  // frame N of a screenshot always shows the same moment
constexpr float kScreenshotFrameTime = 1.0f / kScreenshotFramesPerSecond;
constexpr int kWindowFramesPerSecond = 60;  // the usual refresh, to turn --seconds into frames

// The level a map scene opened by name plays: the stored level when it is played on that map, else
// the first level that is, so the map always holds what the level needs.
int LevelForMap(int map, int storedLevel) {
  if (MapOfLevel(storedLevel) == map) return storedLevel;
  for (int level = kFirstLevel; level <= kLastLevel; ++level)
    if (MapOfLevel(level) == map) return level;
  return storedLevel;
}

// The map of a map scene's name ("Map07" -> 7), or nothing for another scene.
std::optional<int> MapOfScene(const std::string& name) {
  for (int map = 1; map <= kMapCount; ++map)
    if (name == MapSceneName(map)) return map;
  return std::nullopt;
}

// Input first (it samples the frame's touches), then audio, then render (visibility, headless too).
// Returns an exit status, 0 when all is well.
int AddEngineSystems(engine::Engine& engine, const Options& options, std::ostream& err) {
  const ScreenSize screen = options.screen.value_or(ScreenSize{});
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());  // silent until a window attaches
  auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  render.SetScreenSize(screen.width, screen.height);
  input.SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
  std::string why;
  if (!engine::Font::Default(&why)) {  // a missing font is a start-up error, not a blank screen later
    err << "tagfield: " << why << "\n";
    return 1;
  }
  if (options.autoplay) input.AddSource(std::make_unique<AutoplayBot>(engine));
  if (options.touchScript) {
    auto script = engine::ScriptedTouchSource::Load(*options.touchScript, why);
    if (!script) {
      err << "tagfield: " << why << "\n";
      return 2;
    }
    input.AddSource(std::move(script));
  }
  return 0;
}

// The first scene: a level through the stored campaign level (as the play button opens one), a named
// scene, or the main menu.
int OpenStartScene(engine::Engine& engine, const Options& options, std::ostream& err) {
  std::string error;
  if (!RegisterGameScenes(engine, &error)) {
    err << "tagfield: " << error << "\n";
    return 1;
  }
  engine::Prefs& prefs = engine::Persistence::Find(engine)->GetPrefs();
  // A map opened by name plays a level of its own for this run only: the campaign level stays.
  std::optional<std::optional<int>> restoreLevel;  // the stored value to put back (none: no key)
  if (options.level) {
    prefs.SetInt(kPrefLevelSettingsSeq, *options.level);
    engine.Scenes().LoadScene(MapOfLevel(*options.level));
  } else {
    const std::string start = options.scene.value_or("MainMenu");
    if (const std::optional<int> map = MapOfScene(start)) {
      const int stored = ReadLevelSettingsSeq(prefs);
      if (const int level = LevelForMap(*map, stored); level != stored) {
        restoreLevel = prefs.HasKey(kPrefLevelSettingsSeq)
                           ? std::optional<int>(prefs.GetInt(kPrefLevelSettingsSeq))
                           : std::nullopt;
        prefs.SetInt(kPrefLevelSettingsSeq, level);
      }
    }
    if (!engine.Scenes().LoadScene(start)) {
      err << "tagfield: no scene named \"" << start << "\"\n";
      return 2;
    }
  }
  engine.EndFrameNow();  // the organizer reads the level here
  if (restoreLevel) {
    if (*restoreLevel)
      prefs.SetInt(kPrefLevelSettingsSeq, **restoreLevel);
    else
      prefs.DeleteKey(kPrefLevelSettingsSeq);
  }
  if (const auto level = ReadLevelSummary(*engine.Scenes().ActiveScene());
      level && !level->setUpError.empty()) {
    err << "tagfield: level " << level->level << " cannot be set up: " << level->setUpError << "\n";
    return 1;
  }
  return 0;
}

// The longest a headless run that plays goes on without --frames or --seconds: 30 minutes.
constexpr long long kLongestPlay = 30LL * 60 * kHeadlessFramesPerSecond;

// The match is decided and the end has had its seconds (points delivered, the next panel up).
bool MatchEndShown() {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  const std::optional<double> settled = org ? org->EndSettledAt() : std::nullopt;
  return settled && engine::Time::TimeSinceStartPrecise() >= *settled;
}

std::optional<int> Coins() {
  const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
  return store ? std::optional<int>(store->DataToFromDisk.PlayerCoins) : std::nullopt;
}

int RunHeadless(engine::Engine& engine, const Options& options, std::uint64_t seed, std::ostream& out) {
  // Something that presses play can end a match: such a run goes until the end is shown.
  const bool plays = options.autoplay || options.touchScript;
  const long long frames = options.seconds ? FramesForSeconds(*options.seconds, kHeadlessFramesPerSecond)
                                           : options.frames.value_or(plays ? kLongestPlay : 1);
  RunSummary summary;
  summary.coinsBefore = Coins();
  for (long long i = 0; i < frames; ++i) {
    engine.Frame(kHeadlessFrameTime);
    if (MatchEndShown()) break;
  }
  engine.NotifyApplicationQuit();
  summary.coinsAfter = Coins();
  if (const auto level = ReadLevelSummary(*engine.Scenes().ActiveScene())) {
    summary.level = level->level;
    summary.map = level->map;
    summary.mode = level->mode;
    summary.role = level->role;
    summary.chasers = level->chasers;
    summary.runners = level->runners;
    summary.result = level->result;
    summary.matchSeconds = level->matchSeconds;
    summary.runnersLeft = level->runnersLeft;
    summary.points = level->points;
    summary.catches = level->catches;
    summary.rescues = level->rescues;
    summary.flags = level->flags;
    summary.areas = level->areas;
  }
  summary.demoDistances = ReadDemoDistances(*engine.Scenes().ActiveScene());
  if (const engine::Scene* active = engine.Scenes().ActiveScene()) summary.scene = active->Name();
  summary.frames = engine.FrameCount();
  summary.seed = seed;
  out << ToJson(summary).dump() << "\n";
  return 0;
}

int RunInWindow(engine::Engine& engine, const Options& options, std::ostream& err) {
  const ScreenSize screen = options.screen.value_or(ScreenSize{});
  engine::WindowSettings ws;
  ws.width = screen.width;
  ws.height = screen.height;
  std::string why;
  auto window = engine::Window::Open(ws, why);
  if (!window || !window->Attach(engine, why)) {
    err << "tagfield: " << why << "\n";
    return 1;
  }
  engine::RunOptions run;
  run.frames = options.frames;
  if (options.seconds)
    run.frames = FramesForSeconds(*options.seconds,
                                  options.screenshot ? kScreenshotFramesPerSecond : kWindowFramesPerSecond);
  if (options.screenshot) {
    run.screenshotPath = *options.screenshot;
    run.fixedFrameTime = kScreenshotFrameTime;
    if (!run.frames) run.frames = 1;
  }
  const int status = engine::RunWindowed(engine, *window, run, err);  // sends the quit notification
  window->Detach();
  return status;
}

}  // namespace

int RunProgram(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.dumpSave) return DumpSaveFile(*options.dumpSave, out, err);
  // Before anything heavy: a window nobody can see would run until killed.
  if (!options.headless && !options.screenshot && !engine::DisplayAvailable()) {
    err << "tagfield: no display; use --headless or --screenshot, or run under a desktop\n";
    return 1;
  }
  if (options.screenshot) engine::PreferOffscreenWindowWithoutDisplay();

  const std::uint64_t seed =
      options.seed ? *options.seed
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  engine::EngineSettings settings;
  settings.headless = options.headless;
  engine::Engine engine(settings);
  if (const int status = AddEngineSystems(engine, options, err)) return status;
  // The player's record and preferences exist before any scene, as the game creates them at start.
  if (!SetUpPlayerData(engine, options.dataDir.value_or(""), err)) return 1;
  if (const int status = OpenStartScene(engine, options, err)) return status;
  const int status =
      options.headless ? RunHeadless(engine, options, seed, out) : RunInWindow(engine, options, err);
  engine::Persistence::Find(engine)->Report().ReportAtExit();
  return status;
}

}  // namespace game
