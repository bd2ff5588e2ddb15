// DisplayAvailable in a browser build: a page has a canvas to draw on; node (tests, the headless game)
// has none.
#include "engine/platform/display.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
// clang-format off
EM_JS(int, PageHasDocument, (), { return typeof document !== "undefined" ? 1 : 0; });
// clang-format on
}  // namespace

bool DisplayAvailable() { return PageHasDocument() != 0; }

void PreferOffscreenWindowWithoutDisplay() {}  // there is no off-screen window to prefer

}  // namespace engine
