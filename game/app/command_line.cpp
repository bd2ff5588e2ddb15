#include "game/app/command_line.h"

#include <CLI/CLI.hpp>

namespace game {

namespace {
constexpr const char* kUsage =
    "usage: tagfield [--headless] [--scene NAME] [--seed N] [--frames N] [--seconds S]";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Tagfield: a 3D chase game for touch screens.", "tagfield"};
  Options o;
  long long frames = 0;
  double seconds = 0;
  std::uint64_t seed = 0;
  std::string scene;
  app.add_flag("--headless", o.headless, "Run without window, GL or audio at a fixed frame time");
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000LL));
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "Stop after S seconds of game time")->check(CLI::Range(0.001, 1e7));
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the shared random generator");
  auto* sceneOpt = app.add_option("--scene", scene, "Start in the scene of this name");

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    err << "tagfield: " << e.what() << "\n" << kUsage << "\n";
    return {std::nullopt, 2};
  }
  if (*framesOpt) o.frames = frames;
  if (*secondsOpt) o.seconds = seconds;
  if (*seedOpt) o.seed = seed;
  if (*sceneOpt) o.scene = scene;
  return {o, 0};
}

}  // namespace game
