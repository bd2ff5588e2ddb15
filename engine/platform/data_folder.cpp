/*
 * Tries the candidate folders in a fixed order, keeps the first that fits and records each one it
 * looked at.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

DataFolder FindDataFolder(const DataFolderSearch& search) {
  DataFolder out;
  auto consider = [&](const std::string& candidate) {
    if (out.path || candidate.empty()) return;
    out.tried.push_back(candidate);
    // Passing an error code makes an unreadable candidate count as unsuitable instead of throwing.
    std::error_code error;
    const std::filesystem::path inside = std::filesystem::path(candidate) / search.mustContain;
    if (std::filesystem::is_directory(candidate, error) &&
        (search.mustContain.empty() || std::filesystem::exists(inside, error)))
      out.path = candidate;
  };
  // Without the check, an empty programDir would leave just the name, resolved against the current
  // directory.
  if (!search.programDir.empty()) consider((std::filesystem::path(search.programDir) / search.name).string());
  consider(search.sourceTree);
  if (!search.environmentVariable.empty())
    if (const char* value = std::getenv(search.environmentVariable.c_str())) consider(value);
  return out;
}

}  // namespace engine
