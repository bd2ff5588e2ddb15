/*
 * Resolves a data directory to one absolute path, joins file names onto it, and words the app
 * directory's location for display without creating anything.
 */
#include "engine/platform/storage.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "engine/platform/file_io.h"

namespace engine {

std::optional<Storage> Storage::AtDirectory(const std::string& dir, std::string* error) {
  IoStatus made = MakeDirectories(dir);
  if (!made) {
    if (error) *error = made.error;
    return std::nullopt;
  }
  // realpath needs an existing path, so this follows MakeDirectories. Given a null buffer it
  // allocates the result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
  if (!real) {
    if (error) *error = "resolve data directory " + dir;
    return std::nullopt;
  }
  std::string path = real.get();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return Storage(std::move(path));
}

std::string Storage::DescribeAppDirectory(const std::string& organization, const std::string& app) {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL_GetPrefPath's rule on Linux, without its side effect of creating the directory.
  const std::string leaf = (organization.empty() ? "" : organization + "/") + app;
  // A variable set to an empty string counts as unset and falls through to the next choice; the
  // last resort is a literal "~", which nothing here expands.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/" + leaf;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + leaf;
  return "~/.local/share/" + leaf;
#elif defined(__ANDROID__)
  (void)organization;
  (void)app;
  return "the app's internal storage";
#else
  return "the platform's private data directory for " + (organization.empty() ? "" : organization + "/") +
         app;
#endif
}

std::string Storage::PathOf(std::string_view fileName) const {
  std::string path = dir_;
  // The root already ends in a slash. With "/data", both "a.dat" and "//a.dat" give "/data/a.dat".
  if (path != "/") path += '/';
  while (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
  path += fileName;
  return path;
}

}  // namespace engine
