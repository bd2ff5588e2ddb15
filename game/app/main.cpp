// Tagfield: the program entry point.
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/standard_output.h"
#include "game/app/command_line.h"
#include "game/app/program.h"

int main(int argc, char** argv) {
  engine::KeepStandardStreamsOpen();
  std::vector<std::string> args(argv + 1, argv + argc);
  const game::ParseResult parsed = game::ParseCommandLine(args, std::cout, std::cerr);
  int status = parsed.options ? game::RunProgram(*parsed.options, std::cout, std::cerr) : parsed.exitCode;
  // The summary is the run's result: one that did not arrive is a failure, whatever came before.
  if (std::string why; !engine::FinishStandardOutput(why)) {
    std::cerr << "tagfield: " << why << "\n";
    if (status == 0) status = 1;
  }
  return status;
}
