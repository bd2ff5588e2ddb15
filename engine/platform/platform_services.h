#pragma once
// The platform services an app adds to its engine in one call: text entry, the browser and adverts,
// each with the backend that suits the engine (SDL in a window, headless otherwise).
#include "engine/platform/browser.h"
#include "engine/platform/local_adverts.h"
#include "engine/platform/text_entry.h"

namespace engine {

class Engine;

struct PlatformServices {
  TextEntry& textEntry;
  Browser& browser;
  LocalAdverts& adverts;
};

/// Adds the three services to `engine` (owned by it), choosing SDL or headless backends by
/// engine.Headless(). Call once, before the first scene is built, so fields and listeners find them.
PlatformServices AddPlatformServices(Engine& engine, LocalAdvertSettings adverts);

}  // namespace engine
