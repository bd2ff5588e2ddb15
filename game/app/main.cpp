// Tagfield: the program entry point.
#include <iostream>
#include <string>
#include <vector>

#include "game/app/command_line.h"
#include "game/app/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const game::ParseResult parsed = game::ParseCommandLine(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  return game::RunProgram(*parsed.options, std::cout, std::cerr);
}
