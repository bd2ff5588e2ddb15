#include "engine/platform/sdl/sdl_url_opener.h"

#include <SDL.h>

namespace engine {

namespace {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url, std::string& error) override {
    // SDL_OpenURL needs no initialised subsystem; on Linux it starts xdg-open and returns at once.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
  }
};

}  // namespace

std::unique_ptr<UrlOpener> MakeSdlUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

}  // namespace engine
