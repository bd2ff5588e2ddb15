// Storage::ForApp in a browser build. In a page the data directory is an IndexedDB-backed folder that
// storage.js mounts and loads before main runs; every durable write copies it back to IndexedDB. Under
// node the files are the host's own (NODERAWFS), in the same place the desktop build keeps them.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/platform/file_io.h"
#include "engine/platform/storage.h"

namespace engine {

namespace {

// The folder storage.js mounted, or "" when there is none (node).
// clang-format off
EM_JS(char*, MountedDataDir, (), {
  const dir = Module["tagfieldDataDir"];
  if (!dir) return 0;
  const size = lengthBytesUTF8(dir) + 1;
  const out = _malloc(size);
  stringToUTF8(dir, out, size);
  return out;
});
// clang-format on

// clang-format off
EM_JS(void, SyncDataDirToIndexedDb, (), {
  if (Module["tagfieldSyncStorage"]) Module["tagfieldSyncStorage"]();
});
// clang-format on

std::string Take(char* text) {
  if (!text) return {};
  std::string s = text;
  std::free(text);
  return s;
}

}  // namespace

std::optional<Storage> Storage::ForApp(const std::string& organization, const std::string& app,
                                       std::string* error) {
  (void)organization;
  if (std::string mounted = Take(MountedDataDir()); !mounted.empty()) {
    SetAfterDurableWrite(&SyncDataDirToIndexedDb);
    return AtDirectory(mounted, error);
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  const std::string home = xdg && *xdg ? xdg : (user && *user ? std::string(user) + "/.local/share" : "");
  if (home.empty()) {
    if (error) *error = "no private data directory: neither XDG_DATA_HOME nor HOME is set";
    return std::nullopt;
  }
  return AtDirectory(home + "/" + app, error);
}

}  // namespace engine
