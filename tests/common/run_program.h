#pragma once
// Runs the program in-process as its command line would, for the tests of the program's options,
// traces and touch targets.
#include <sstream>
#include <string>
#include <vector>

#include "game/app/command_line.h"
#include "game/app/program.h"

namespace tagfield_test {

struct Outcome {
  int code;
  std::string out, err;
};

/// Parses `args` as the command line (without the program name) and runs the program with them;
/// a parse failure returns its exit code and message instead.
inline Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const game::ParseResult parsed = game::ParseCommandLine(args, out, err);
  const int code = parsed.options ? game::RunProgram(*parsed.options, out, err) : parsed.exitCode;
  return {code, out.str(), err.str()};
}

}  // namespace tagfield_test
