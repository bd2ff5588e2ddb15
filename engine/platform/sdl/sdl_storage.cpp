// Storage::ForApp on SDL: SDL_GetPrefPath needs no SDL_Init, so headless runs can use it too.
#include <SDL.h>

#include "engine/platform/storage.h"

namespace engine {

std::optional<Storage> Storage::ForApp(const std::string& organization, const std::string& app,
                                       std::string* error) {
  char* pref = SDL_GetPrefPath(organization.c_str(), app.c_str());
  if (!pref) {
    if (error) *error = std::string("no private data directory: ") + SDL_GetError();
    return std::nullopt;
  }
  std::string dir = pref;
  SDL_free(pref);
  return AtDirectory(dir, error);
}

}  // namespace engine
