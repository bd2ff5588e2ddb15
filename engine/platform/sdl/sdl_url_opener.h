#pragma once
// Opening web addresses in the system browser. On a Linux desktop the desktop's opener helper
// (xdg-open) is started directly, its output sent nowhere (SDL_OpenURL would let it and the browser
// write on the game's terminal) and its exit status told back; elsewhere SDL_OpenURL.
#include <memory>
#include <string>

#include "engine/platform/browser.h"

namespace engine {

/// `helper`: the program started with the address as its one argument, looked up on PATH (Linux only;
/// tests give a stand-in).
std::unique_ptr<UrlOpener> MakeSdlUrlOpener(std::string helper = "xdg-open");

}  // namespace engine
