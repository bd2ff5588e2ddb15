#pragma once
// Runs the program for parsed options; returns the process exit status.
#include <ostream>

#include "game/app/command_line.h"

namespace game {
int RunProgram(const Options& options, std::ostream& out, std::ostream& err);
}
