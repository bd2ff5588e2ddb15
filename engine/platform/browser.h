#pragma once
// Opening a web address in the device's browser.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Engine;

enum class OpenUrlResult {
  kOpened,   ///< handed to the platform's browser
  kRefused,  ///< not an absolute http or https address; nothing was opened
  kFailed,   ///< the platform could not open it (no browser, no handler)
};

/// The platform side (SDL_OpenURL, headless). Owned by its Browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Opens an address already checked by Browser. False, with a reason in `error`, on failure.
  virtual bool Open(const std::string& url, std::string& error) = 0;
};

/// True for an absolute http or https address that is safe to hand to a browser: scheme "http" or
/// "https" (any case), "://", a host of letters, digits, '-', '.' (or a bracketed IPv6 address), an
/// optional numeric port, then an optional path, query and fragment; printable ASCII only (no spaces,
/// no backslashes), no user name before the host, at most 2048 characters. Everything else — other
/// schemes (file:, javascript:, intent:), relative addresses, "http:host" — is refused.
bool IsOpenableWebAddress(std::string_view url);

/// Added to an Engine with AddBrowser(); owned by it. Takes part in no frame stage.
class Browser final : public System {
 public:
  explicit Browser(std::unique_ptr<UrlOpener> opener) : opener_(std::move(opener)) {}

  static Browser* Find(const Engine& engine);
  static Browser* Current();

  /// Opens `url` in the device's browser if IsOpenableWebAddress; never hands anything else over.
  /// `error` (optional) receives a one-line reason unless kOpened.
  OpenUrlResult Open(std::string_view url, std::string* error = nullptr);

  /// Every address opened so far, in order (a headless run prints the last as `opened_url`).
  const std::vector<std::string>& OpenedUrls() const { return opened_; }

 private:
  std::unique_ptr<UrlOpener> opener_;
  std::vector<std::string> opened_;
};

/// Creates the service over `opener` and adds it to `engine`.
Browser& AddBrowser(Engine& engine, std::unique_ptr<UrlOpener> opener);

}  // namespace engine
