#include "engine/platform/web/web_url_opener.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// noopener: the opened page gets no handle back to the game's page. window.open returns null with
// noopener even when it opened, so only a thrown error (no window object, a blocked call) is a failure.
// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
  try {
    if (typeof window === "undefined") return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

class WebUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url, std::string& error) override {
    if (OpenInNewTab(url.c_str())) return true;
    error = "the page could not open a new window";
    return false;
  }
};

}  // namespace

std::unique_ptr<UrlOpener> MakeWebUrlOpener() { return std::make_unique<WebUrlOpener>(); }

}  // namespace engine
