#pragma once
// Opening web addresses with SDL_OpenURL (the system browser on desktops and phones).
#include <memory>

#include "engine/platform/browser.h"

namespace engine {

std::unique_ptr<UrlOpener> MakeSdlUrlOpener();

}  // namespace engine
