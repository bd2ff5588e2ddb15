#pragma once
// The program's command line: parsed into Options, or a usage error (exit status 2).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/bot_skill.h"

namespace game {

struct ScreenSize {
  int width = 1280, height = 720;
};

/// How the local advert service answers: adverts play to the end, fail mid-way, or are unavailable.
enum class AdvertsAnswer { kOk, kFail, kNone };

struct Options {
  bool headless = false;
  bool autoplay = false;                   // the bot plays the player through synthesised touches
  std::optional<int> level;                // campaign level 1..50 to open directly
  std::optional<std::string> scene;        // start in this scene instead of the main menu
  std::optional<long long> frames;         // stop after this many frames
  std::optional<double> seconds;           // stop after this much game time
  std::optional<std::uint64_t> seed;       // clock-seeded when absent
  std::optional<std::string> dataDir;      // private data directory instead of the platform's
  std::optional<ScreenSize> screen;        // window / render size in pixels
  std::optional<std::string> touchScript;  // scripted touches instead of real input
  std::optional<std::string> screenshot;   // render, write this PNG and exit
  std::optional<std::string> dumpSave;     // print this save file as JSON and exit
  std::optional<std::string> trace;        // write the state every half second of game time here
  std::optional<AdvertsAnswer> adverts;    // default ok
  std::optional<int> campaign;             // with autoplay: this many matches in a row via the buttons
  BotSkill skill = BotSkill::kExpert;      // with autoplay: how well the bot plays
};

struct ParseResult {
  std::optional<Options> options;  // set when the program should run
  int exitCode = 0;                // otherwise: 0 after --help or --version, 2 after a usage error
};

/// Parses the arguments (without the program name). Writes help or the version to `out`, or a
/// one-line error and the usage to `err`.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The --help text: what each option does and its default.
std::string HelpText();
/// "tagfield 0.1".
std::string VersionText();

}  // namespace game
