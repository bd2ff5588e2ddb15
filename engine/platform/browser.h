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

/// What became of the last address handed to the platform (Browser::LastOpen).
enum class UrlOpenState {
  kNone,     ///< nothing was opened yet
  kOpening,  ///< the platform's helper is still at it (a moment, on a desktop)
  kOpened,   ///< the browser has it
  kFailed,   ///< it could not be opened (no browser, no handler, the helper failed)
};

/// The platform side (a desktop's opener helper, SDL_OpenURL, the page, headless). Owned by its Browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Starts opening an address already checked by Browser. False, with a reason in `error`, when it
  /// could not even start.
  virtual bool Open(const std::string& url, std::string& error) = 0;
  /// After an Open that started: kOpening while it is not known yet, then kOpened, or kFailed with a
  /// reason in `error`. Openers that know at once keep the default.
  virtual UrlOpenState Progress(std::string& /*error*/) { return UrlOpenState::kOpened; }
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

  /// What became of the last Open that passed the address check; `error` (optional) gets the reason
  /// of a failure. Cheap: ask it each frame while it says kOpening.
  UrlOpenState LastOpen(std::string* error = nullptr);

  /// Every address opened so far, in order (a headless run prints the last as `opened_url`).
  const std::vector<std::string>& OpenedUrls() const { return opened_; }

 private:
  std::unique_ptr<UrlOpener> opener_;
  std::vector<std::string> opened_;
  UrlOpenState last_ = UrlOpenState::kNone;
  std::string lastError_;
};

/// Creates the service over `opener` and adds it to `engine`.
Browser& AddBrowser(Engine& engine, std::unique_ptr<UrlOpener> opener);

}  // namespace engine
