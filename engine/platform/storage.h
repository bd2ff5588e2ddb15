#pragma once
// The app's private data directory: where the player record and the preferences file live.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A data directory that exists (it is created when opened). A plain value; copy freely.
class Storage {
 public:
  /// Uses `dir` as the data directory (the `--data-dir` override, tests), creating it and any missing
  /// parents. The stored path is absolute, so a later change of working directory does not move it.
  /// Returns nothing, with a one-line reason in `error`, when it cannot be created.
  static std::optional<Storage> AtDirectory(const std::string& dir, std::string* error = nullptr);

  /// The platform's per-user private directory for this app (SDL_GetPrefPath: on Linux
  /// $XDG_DATA_HOME/<app>, on Android the app's internal storage), created if missing.
  /// Defined by the platform backend (engine_platform_sdl).
  static std::optional<Storage> ForApp(const std::string& organization, const std::string& app,
                                       std::string* error = nullptr);

  /// Where ForApp would put the directory, for help texts; nothing is created. On a Linux desktop the
  /// path ("$XDG_DATA_HOME/<app>", else "$HOME/.local/share/<app>"), elsewhere a description.
  static std::string DescribeAppDirectory(const std::string& organization, const std::string& app);

  /// Absolute path of the directory, without a trailing '/'.
  const std::string& DataDir() const { return dir_; }
  /// The path of a file in the directory: PathOf("PlayerDetails.dat").
  std::string PathOf(std::string_view fileName) const;

 private:
  explicit Storage(std::string dir) : dir_(std::move(dir)) {}
  std::string dir_;
};

}  // namespace engine
