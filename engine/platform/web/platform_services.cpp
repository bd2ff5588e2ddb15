/*
 * Registers text entry, the browser and local adverts with the engine and returns references to
 * them, choosing headless or page backends by the engine's headless flag.
 */
#include "engine/platform/platform_services.h"

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_text_input.h"
#include "engine/platform/headless/headless_url_opener.h"
#include "engine/platform/web/web_text_input.h"
#include "engine/platform/web/web_url_opener.h"

namespace engine {

PlatformServices AddPlatformServices(Engine& engine, LocalAdvertSettings adverts) {
  const bool headless = engine.Headless();
  // The explicit conversion gives both arms the type MakeWebTextInput returns.
  TextEntry& text = AddTextEntry(
      engine, headless ? std::unique_ptr<TextInputBackend>(MakeHeadlessTextInput()) : MakeWebTextInput());
  Browser& browser = AddBrowser(engine, headless ? MakeHeadlessUrlOpener() : MakeWebUrlOpener());
  LocalAdverts& ads = AddLocalAdverts(engine, std::move(adverts));
  return {text, browser, ads};
}

}  // namespace engine
