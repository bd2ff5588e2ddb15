#include "game/app/program.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/named_target.h"
#include "engine/input/touch_script.h"
#include "engine/platform/display.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "game/ads/ads_manager6.h"
#include "game/app/autoplay.h"
#include "game/app/run_length.h"
#include "game/app/summary.h"
#include "game/app/trace_writer.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/match/level_summary.h"
#include "game/menus/services_object.h"
#include "game/panels/advert_parts.h"
#include "game/progress/dump_save.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/save_load_data.h"
#include "game/progress/score_board_menu.h"
#include "game/scenes/controls_demo_scene.h"
#include "game/scenes/scenes.h"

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
// Returns an exit status, 0 when all is well; `script` is the touch script's source, if any.
int AddEngineSystems(engine::Engine& engine, const Options& options, std::uint64_t seed, std::ostream& err,
                     engine::ScriptedTouchSource*& script) {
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
  // Text entry, the browser and adverts, before any scene: fields and listeners look for them.
  engine::LocalAdvertSettings adverts;
  adverts.placements = {kRewardedPlacement};
  if (options.adverts == AdvertsAnswer::kFail) adverts.mode = engine::AdvertMode::kFail;
  if (options.adverts == AdvertsAnswer::kNone) adverts.mode = engine::AdvertMode::kNone;
  engine::AddPlatformServices(engine, adverts);
  if (options.autoplay) {
    auto bot = std::make_unique<AutoplayBot>(engine, options.skill, seed);
    bot->PlayOnAfterMatch(options.campaign.has_value());
    input.AddSource(std::move(bot));
  }
  if (options.touchScript) {
    auto source = engine::ScriptedTouchSource::Load(*options.touchScript, why);
    if (!source) {
      err << "tagfield: " << why << "\n";
      return 2;
    }
    source->OnText = [&engine](std::string_view text) {
      if (engine::TextEntry* entry = engine::TextEntry::Find(engine)) entry->Type(text);
    };
    source->ResolveTarget = [&engine](std::string_view name, engine::Vec2& point, std::string& reason) {
      return engine::NamedTargetPoint(engine, name, point, reason);
    };
    script = source.get();
    input.AddSource(std::move(source));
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

// The match is decided and the end has had its seconds (points delivered, the next panel up), and a
// won match's board has credited it (a little later, at most kCreditGrace seconds).
constexpr double kCreditGrace = 2.0;
bool MatchEndShown() {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  if (!org || !org->EndSettledAt()) return false;
  const double settled = org->EndSettledAt().value_or(0.0);
  const double now = engine::Time::TimeSinceStartPrecise();
  if (now < settled) return false;
  const char* phase = org->MatchPhase();
  if (!phase || std::string_view(phase) != "won") return true;
  const ScoreBoardMenu* board = ScoreBoardMenu::ScoreBoardScript.Get();
  return !board || board->Credited() || now >= settled + kCreditGrace;
}

// A new level is set up and waits for its play button (the next match of a campaign).
bool NextMatchReady() {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  const char* phase = org ? org->MatchPhase() : nullptr;
  return phase && std::string_view(phase) == "setup";
}

std::optional<int> Coins() {
  const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
  return store ? std::optional<int>(store->DataToFromDisk.PlayerCoins) : std::nullopt;
}

// The touch script stopped: the run ends with its reason.
bool ScriptFailed(const engine::ScriptedTouchSource* script) { return script && !script->Failure().empty(); }

// The summary of the match now on screen; coins and level as the record and preferences hold them.
RunSummary SummarizeMatch(engine::Engine& engine, std::uint64_t seed, std::optional<int> coinsBefore,
                          long long frames) {
  RunSummary summary;
  summary.coinsBefore = coinsBefore;
  summary.coinsAfter = Coins();
  if (engine::Persistence* storage = engine::Persistence::Find(engine))
    summary.levelAfter = ReadLevelSettingsSeq(storage->GetPrefs());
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
    summary.hits = level->hits;
    summary.pickups = level->pickups;
  }
  if (const engine::Scene* active = engine.Scenes().ActiveScene()) summary.scene = active->Name();
  if (const engine::Browser* browser = engine::Browser::Find(engine);
      browser && !browser->OpenedUrls().empty())
    summary.openedUrl = browser->OpenedUrls().back();
  summary.demoDistances = ReadDemoDistances(*engine.Scenes().ActiveScene());
  summary.frames = frames;
  summary.seed = seed;
  return summary;
}

// The longest a campaign waits between a match's end and the next level's set-up.
constexpr long long kLongestHandOver = 30LL * kHeadlessFramesPerSecond;

int RunHeadless(engine::Engine& engine, const Options& options, std::uint64_t seed,
                const engine::ScriptedTouchSource* script, std::ostream& out, std::ostream& err,
                FrameWatch watch) {
  // Something that presses play can end a match: such a run goes until the end is shown.
  const bool plays = options.autoplay || options.touchScript;
  const long long frames = options.seconds ? FramesForSeconds(*options.seconds, kHeadlessFramesPerSecond)
                                           : options.frames.value_or(plays ? kLongestPlay : 1);
  // A campaign plays its matches one after another through the end panels' buttons; each match has
  // the whole frame budget of a single run.
  const int matches = options.campaign.value_or(1);
  long long lineStart = 0;
  for (int m = 1; m <= matches; ++m) {
    const std::optional<int> coinsBefore = Coins();
    bool ended = false;
    for (long long i = 0; i < frames && !ended; ++i) {
      engine.Frame(kHeadlessFrameTime);
      if (watch) watch(engine);
      if (ScriptFailed(script)) {
        engine.NotifyApplicationQuit();
        err << "tagfield: " << script->Failure() << "\n";
        return 1;
      }
      ended = MatchEndShown() || engine.QuitRequested();  // a confirmed quit ends the run too
    }
    const bool last = m == matches || !ended || engine.QuitRequested();
    if (last) engine.NotifyApplicationQuit();
    out << ToJson(SummarizeMatch(engine, seed, coinsBefore, engine.FrameCount() - lineStart)).dump() << "\n";
    lineStart = engine.FrameCount();
    if (last) break;
    bool ready = false;
    for (long long i = 0; i < kLongestHandOver && !ready; ++i) {
      engine.Frame(kHeadlessFrameTime);
      if (watch) watch(engine);
      ready = NextMatchReady();
    }
    if (!ready) {
      engine.NotifyApplicationQuit();
      break;  // the last line already told where the campaign stopped
    }
  }
  return 0;
}

int RunInWindow(engine::Engine& engine, const Options& options, const engine::ScriptedTouchSource* script,
                std::ostream& err) {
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
  // RunWindowed's loop, which also ends when the touch script cannot go on.
  window->BeginRun(run);
  window->RunFrames([&] { return window->RunOneFrame() && !ScriptFailed(script); });
  engine.NotifyApplicationQuit();
  int status = 0;
  if (ScriptFailed(script)) {
    err << "tagfield: " << script->Failure() << "\n";
    status = 1;
  } else if (!window->RunError().empty()) {
    err << "tagfield: " << window->RunError() << "\n";
    status = 1;
  }
  window->Detach();
  return status;
}

}  // namespace

int RunProgram(const Options& options, std::ostream& out, std::ostream& err, FrameWatch watch) {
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
  engine::ScriptedTouchSource* script = nullptr;  // owned by the input system
  if (const int status = AddEngineSystems(engine, options, seed, err, script)) return status;
  // Storage and preferences exist before any scene. The services object with the player's record
  // is made by the main menu on its first visit; a run that starts elsewhere makes it here.
  if (!OpenPlayerStorage(engine, options.dataDir.value_or(""), err)) return 1;
  // Last among the systems: a line reads the frame once everything in it is done. Opened once the
  // data directory exists, so that a trace path naming the player's files is seen and refused.
  TraceWriter* trace = nullptr;
  if (options.trace) {
    std::string why;
    auto writer = TraceWriter::Open(engine, *options.trace, why);
    if (!writer) {
      err << "tagfield: " << why << "\n";
      return 1;
    }
    trace = &engine.AddSystem(std::move(writer));
  }
  if (options.level || options.scene.value_or("MainMenu") != "MainMenu")
    EnsureServicesObject(engine, GameServicesTemplate);
  if (const int status = OpenStartScene(engine, options, err)) return status;
  int status = options.headless ? RunHeadless(engine, options, seed, script, out, err, watch)
                                : RunInWindow(engine, options, script, err);
  if (std::string why; trace && !trace->Finish(why)) {
    err << "tagfield: " << why << "\n";
    if (status == 0) status = 1;
  }
  engine::Persistence::Find(engine)->Report().ReportAtExit();
  return status;
}

}  // namespace game
