#pragma once
// The program's headless set-up of one level, as the benchmarks of whole frames use it.
#include <string>

namespace engine {
class Engine;
}

namespace bench {

/// The headless frame time: one physics step a frame.
inline constexpr float kFrame = 0.02f;

/// Adds input, audio (silent) and render (visibility) to `engine` after any systems it already
/// has, sets up the player's data in `dataDir` and loads level `level`'s map. False if any of it
/// failed. `mapsDir`: where the map files are (empty: the shipped ones).
bool LoadLevel(engine::Engine& engine, const std::string& dataDir, int level,
               const std::string& mapsDir = "");

}  // namespace bench
