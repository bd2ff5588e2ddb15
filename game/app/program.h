#pragma once
// Runs the program for parsed options; returns the process exit status.
#include <ostream>

#include "game/app/command_line.h"

namespace engine {
class Engine;
}

namespace game {

/// Called after every headless frame with the running engine: a tool that watches a whole run
/// (its allocations, its phases) without a loop of its own.
using FrameWatch = void (*)(engine::Engine&);

int RunProgram(const Options& options, std::ostream& out, std::ostream& err, FrameWatch watch = nullptr);

}  // namespace game
