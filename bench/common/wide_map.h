#pragma once
// A map made wider for scaling benchmarks: one shipped map repeated side by side, so a field of
// three times the agents can stand at the density a level of that map plays at.
#include <string>

namespace bench {

/// Writes every shipped map into `mapsDir` (created), map `map` with its grid repeated `copies`
/// times west to east (scenery left out: it only looks). False, with `error`, if a file could not
/// be read or written.
bool WriteWideMaps(const std::string& mapsDir, int map, int copies, std::string* error);

}  // namespace bench
