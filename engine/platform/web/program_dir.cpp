// ProgramDir in a browser build: under node the program is the script node runs; a page's virtual
// file system has no program file.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/data_folder.h"

namespace engine {

namespace {
// clang-format off
EM_JS(char*, NodeScriptPath, (), {
  if (typeof process === "undefined" || !process.argv || process.argv.length < 2) return 0;
  const path = require("path").resolve(process.argv[1]);
  const size = lengthBytesUTF8(path) + 1;
  const out = _malloc(size);
  stringToUTF8(path, out, size);
  return out;
});
// clang-format on
}  // namespace

std::string ProgramDir() {
  char* script = NodeScriptPath();
  if (!script) return {};
  const std::string dir = std::filesystem::path(script).parent_path().string();
  std::free(script);
  return dir;
}

}  // namespace engine
