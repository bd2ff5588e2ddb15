#pragma once
// The program's command line: parsed into Options, or a usage error (exit status 2).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game {

struct Options {
  bool headless = false;
  std::optional<long long> frames;     // stop after this many frames
  std::optional<double> seconds;       // stop after this much game time
  std::optional<std::uint64_t> seed;   // clock-seeded when absent
  std::optional<std::string> scene;    // start in this scene instead of the main menu
};

struct ParseResult {
  std::optional<Options> options;  // set when the program should run
  int exitCode = 0;                // otherwise: 0 after --help, 2 after a usage error
};

/// Parses the arguments (without the program name). Writes help to `out`, or a one-line error and the usage to `err`.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
