#include "game/app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace game {

namespace {
constexpr const char* kUsage =
    "usage: tagfield [--headless] [--level N | --scene NAME] [--seed N] [--frames N] [--seconds S]\n"
    "                [--data-dir DIR] [--screen WxH] [--touch-script FILE]\n"
    "       tagfield --screenshot FILE.png --frames N [--level N] [--screen WxH]\n"
    "       tagfield --dump-save FILE";

std::optional<ScreenSize> ParseScreen(const std::string& text) {
  ScreenSize s;
  const char* end = text.data() + text.size();
  auto [afterW, e1] = std::from_chars(text.data(), end, s.width);
  if (e1 != std::errc() || afterW == end || *afterW != 'x') return std::nullopt;
  auto [afterH, e2] = std::from_chars(afterW + 1, end, s.height);
  if (e2 != std::errc() || afterH != end) return std::nullopt;
  if (s.width < 16 || s.height < 16 || s.width > 8192 || s.height > 8192) return std::nullopt;
  return s;
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Tagfield: a 3D chase game for touch screens.", "tagfield"};
  Options o;
  int level = 0;
  long long frames = 0;
  double seconds = 0;
  std::uint64_t seed = 0;
  std::string scene, dataDir, screen, touchScript, screenshot, dumpSave;
  app.add_flag("--headless", o.headless, "Run without window, GL or audio at a fixed frame time");
  auto* levelOpt = app.add_option("--level", level, "Open campaign level N (1-50)")->check(CLI::Range(1, 50));
  auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene of this name (e.g. ControlsDemo)")
                       ->excludes(levelOpt);
  auto* framesOpt =
      app.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000LL));
  auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time")
                         ->check(CLI::Range(0.001, 1e7));
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the shared random generator");
  auto* dataDirOpt = app.add_option("--data-dir", dataDir, "Keep the save file and preferences in DIR");
  auto* screenOpt = app.add_option("--screen", screen, "Screen size in pixels, WxH (default 1280x720)");
  auto* touchOpt = app.add_option("--touch-script", touchScript, "Replay the timed touches of FILE")
                       ->check(CLI::ExistingFile);
  auto* shotOpt = app.add_option("--screenshot", screenshot, "Render the frames, write FILE.png and exit");
  auto* dumpOpt = app.add_option("--dump-save", dumpSave, "Print the save FILE as JSON and exit");

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
    if (*screenOpt && !ParseScreen(screen))
      throw CLI::ValidationError("--screen",
                                 "expected WxH with 16..8192 pixels a side, got \"" + screen + "\"");
    if (*shotOpt && o.headless) throw CLI::ValidationError("--screenshot", "needs a window; drop --headless");
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "tagfield: " << e.what() << "\n" << kUsage << "\n";
    return {std::nullopt, 2};
  }
  if (*levelOpt) o.level = level;
  if (*sceneOpt) o.scene = scene;
  if (*framesOpt) o.frames = frames;
  if (*secondsOpt) o.seconds = seconds;
  if (*seedOpt) o.seed = seed;
  if (*dataDirOpt) o.dataDir = dataDir;
  if (*screenOpt) o.screen = ParseScreen(screen);
  if (*touchOpt) o.touchScript = touchScript;
  if (*shotOpt) o.screenshot = screenshot;
  if (*dumpOpt) o.dumpSave = dumpSave;
  return {o, 0};
}

}  // namespace game
