#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string ProgramDir() {
  std::error_code error;
  // Linux and Android; elsewhere (a browser's virtual file system) there is no program file.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

DataFolder FindDataFolder(const DataFolderSearch& search) {
  DataFolder out;
  auto consider = [&](const std::string& candidate) {
    if (out.path || candidate.empty()) return;
    out.tried.push_back(candidate);
    std::error_code error;
    const std::filesystem::path inside = std::filesystem::path(candidate) / search.mustContain;
    if (std::filesystem::is_directory(candidate, error) &&
        (search.mustContain.empty() || std::filesystem::exists(inside, error)))
      out.path = candidate;
  };
  if (!search.programDir.empty()) consider((std::filesystem::path(search.programDir) / search.name).string());
  consider(search.sourceTree);
  if (!search.environmentVariable.empty())
    if (const char* value = std::getenv(search.environmentVariable.c_str())) consider(value);
  return out;
}

}  // namespace engine
