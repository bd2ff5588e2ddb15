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
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
  if (!real) {
    if (error) *error = "resolve data directory " + dir;
    return std::nullopt;
  }
  std::string path = real.get();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return Storage(std::move(path));
}

std::string Storage::PathOf(std::string_view fileName) const {
  std::string path = dir_;
  if (path != "/") path += '/';
  while (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
  path += fileName;
  return path;
}

}  // namespace engine
