#pragma once
// Finding the read-only data a program ships with (maps and the like) at run time, so a build can
// be moved or installed instead of reading from the absolute path it was built at.
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Folder of the running program, or empty when the platform does not say. Defined by the platform
/// backend (engine_platform_sdl, engine_platform_web).
std::string ProgramDir();

/// Where to look, in this order: `<programDir>/<name>`, then `sourceTree`, then the folder named
/// by the environment variable `environmentVariable`. A candidate counts only if `mustContain`
/// exists inside it, so an unrelated folder called "data" is passed over.
struct DataFolderSearch {
  std::string name = "data";
  std::string programDir = ProgramDir();
  std::string sourceTree;           ///< the source tree's copy, known when built; may be absent here
  std::string environmentVariable;  ///< empty: none
  std::string mustContain;          ///< a relative path, e.g. "maps/map01.txt"; empty: any folder
};

struct DataFolder {
  std::optional<std::string> path;  ///< the first candidate that holds the data
  std::vector<std::string> tried;   ///< every candidate looked at, in order, for error messages
};

/// Looks for the data folder as `search` says; reads the environment, touches nothing.
DataFolder FindDataFolder(const DataFolderSearch& search);

}  // namespace engine
